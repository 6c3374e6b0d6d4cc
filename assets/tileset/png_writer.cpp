// Writes a painter canvas as an 8-bit RGB or RGBA PNG file through libpng.

#include "png_writer.h"

#include "painter.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace art {

// Turns a canvas into rows of 8-bit samples and streams them to disk as an RGBA image through
// libpng. writePng opens the file, sets up the encoder and its error return, then fetches all
// samples from canvasBytes and passes them on row by row.
std::vector<std::uint8_t> canvasBytes(const Canvas& canvas, bool withAlpha)
{
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(canvas.width() * canvas.height() * (withAlpha ? 4 : 3)));
    // Rounds to nearest, so 0.5 becomes 127.5 and then 128, where truncation would darken.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            Rgba c = canvas.at(x, y);
            out.push_back(byte(c.r));
            out.push_back(byte(c.g));
            out.push_back(byte(c.b));
            if (withAlpha) out.push_back(byte(c.a));
        }
    return out;
}

void writePng(const std::filesystem::path& path, const Canvas& canvas)
{
    // The smart pointer closes the file on every way out, including both throws.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.string().c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng's default error handler jumps back here with a non-zero value, so this must come
    // before the calls that write.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot encode " + path.string());
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()), static_cast<png_uint_32>(canvas.height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> bytes = canvasBytes(canvas, true);
    // Rows are tightly packed, four bytes per pixel, matching the true passed to canvasBytes.
    for (int y = 0; y < canvas.height(); ++y) png_write_row(png, bytes.data() + static_cast<std::size_t>(y) * canvas.width() * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace art
