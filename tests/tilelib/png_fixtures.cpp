// Builds PNG test images with libpng and by hand, byte by byte.

#include "png_fixtures.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <stdexcept>

namespace fixtures {
namespace {

// Produces PNG byte strings for tests along two routes. For ordinary images, encodeRaw drives
// libpng's writer, whose output callback appends to the vector passed as I/O pointer. For special
// layouts, chunk, insertBeforeIend and withDimensions work on the bytes directly and use zlib's
// crc32 where a checksum must match again. patterned stands apart and fills a tilelib image with
// values computed from position and seed.
void collect(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// The bytes land in a vector at once, so there is nothing to flush. With a null callback libpng
// may fall back on its own flush, which takes the I/O pointer for a FILE.
void noFlush(png_structp) {}

void putBigEndian(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v >> 24);
    b[at + 1] = static_cast<std::uint8_t>(v >> 16);
    b[at + 2] = static_cast<std::uint8_t>(v >> 8);
    b[at + 3] = static_cast<std::uint8_t>(v);
}

std::uint32_t crcOf(const std::uint8_t* p, std::size_t n)
{
    return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), p, static_cast<uInt>(n)));
}

}  // namespace

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes encodeRaw(int width, int height, int colorType, int bitDepth, const Bytes& samples, const Bytes& palette,
                const Bytes& trns)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(height);
    // The row length comes from the sample count, so height must be at least 1 and samples must
    // hold whole rows.
    std::size_t rowBytes = samples.size() / height;
    for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(samples.data() + y * rowBytes);
    std::vector<png_color> plte;
    for (std::size_t i = 0; i + 2 < palette.size(); i += 3) plte.push_back({palette[i], palette[i + 1], palette[i + 2]});
    // libpng reports errors by jumping back here. The vectors are built before this point, so the
    // jump skips no destructor and the throw releases them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("fixture encoding failed");
    }
    png_set_write_fn(png, &out, collect, noFlush);
    png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!plte.empty()) png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
    png_color_16 trnsColor{};
    if (!trns.empty()) {
        if (colorType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
        } else {
            // Without a palette, tRNS holds one big-endian 16-bit sample for grey or three for
            // RGB: {0, 9, 0, 8, 0, 7} gives red 9, green 8, blue 7.
            trnsColor.gray = static_cast<png_uint_16>((trns[0] << 8) | trns[1]);
            if (trns.size() >= 6) {
                trnsColor.red = static_cast<png_uint_16>((trns[0] << 8) | trns[1]);
                trnsColor.green = static_cast<png_uint_16>((trns[2] << 8) | trns[3]);
                trnsColor.blue = static_cast<png_uint_16>((trns[4] << 8) | trns[5]);
            }
            png_set_tRNS(png, info, nullptr, 0, &trnsColor);
        }
    }
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes chunk(std::string_view type, const Bytes& data)
{
    auto pushBigEndian = [](Bytes& b, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    Bytes c;
    c.reserve(12 + data.size());
    pushBigEndian(c, static_cast<std::uint32_t>(data.size()));
    for (char ch : type) c.push_back(static_cast<std::uint8_t>(ch));
    for (std::uint8_t b : data) c.push_back(b);
    // The CRC covers type and data but not the four length bytes, so it starts at offset 4. The
    // type must be four characters long.
    pushBigEndian(c, crcOf(c.data() + 4, 4 + data.size()));
    return c;
}

Bytes insertBeforeIend(const Bytes& png, const Bytes& chunks)
{
    // IEND carries no data and takes 12 bytes: length, type and CRC. The input must therefore end
    // with it.
    Bytes out(png.begin(), png.end() - 12);
    out.insert(out.end(), chunks.begin(), chunks.end());
    out.insert(out.end(), png.end() - 12, png.end());
    return out;
}

Bytes withDimensions(Bytes png, std::uint32_t width, std::uint32_t height)
{
    // Width sits at 16, after the 8-byte signature, length and type, and height at 20. The CRC at
    // 29 covers 17 bytes from offset 12: the type and 13 data bytes. The input needs at least 33
    // bytes.
    putBigEndian(png, 16, width);
    putBigEndian(png, 20, height);
    putBigEndian(png, 29, crcOf(png.data() + 12, 17));
    return png;
}

tilelib::PngImage patterned(int width, int height, bool alpha, int seed)
{
    using tilelib::ColorType;
    auto img = tilelib::PngImage::blank(alpha ? ColorType::RgbAlpha : ColorType::Rgb, width, height);
    for (int y = 0; y < height; ++y) {
        auto row = img.colorRow(y);
        for (int x = 0; x < width; ++x) {
            // The cast wraps at 256, so large images repeat values: a sum of 280 is stored as 24.
            row[3 * x] = static_cast<std::uint8_t>(x * 7 + y * 3 + seed);
            row[3 * x + 1] = static_cast<std::uint8_t>(x * 5 + y * 11 + 2 * seed);
            row[3 * x + 2] = static_cast<std::uint8_t>(x * y + 3 * seed);
        }
        if (alpha) {
            auto a = img.alphaRow(y);
            for (int x = 0; x < width; ++x) a[x] = static_cast<std::uint8_t>((x * 13 + y * 17 + seed) % 256);
        }
    }
    return img;
}

}  // namespace fixtures
