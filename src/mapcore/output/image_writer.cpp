// The BMP, JPEG and PNG writers that take a picture a band of rows at a time.

#include "image_writer.h"

#include <png.h>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <ostream>
#include <vector>

#include "tilelib/byte_block.h"
#include "appbase/file_io.h"

namespace mapcore {
namespace fs = std::filesystem;
using appbase::FileError;

namespace {

// Picks an image format from a file name and streams a picture into it through one of three
// ImageWriter classes. A caller opens a writer with the final size, passes bands from top to
// bottom to writeRows, then calls finish, which is where the appbase::AtomicFile is committed.
// Bands hold blue, green, red: BMP stores that order as it is, libpng is told to swap it, and the
// JPEG writer swaps it by hand. Errors inside libpng and libjpeg jump back to a guarded call,
// which rethrows them as appbase::FileError.
std::string lowerExtension(const fs::path& path)
{
    std::string ext = path.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 may have.
    std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// 24-bit BMP, rows bottom-up, each padded to 4 bytes. Rows arrive top-down, so each is
// written at its place counted from the end.
class BmpWriter : public ImageWriter {
public:
    BmpWriter(const fs::path& path, int width, int height) : file_(path), height_(height)
    {
        // Rounds the row length up to a multiple of 4: a width of 5 gives 15 bytes, and (15 + 3)
        // with the low two bits cleared is 16.
        stride_ = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
        std::uint64_t size = 54 + static_cast<std::uint64_t>(stride_) * height;
        // The file size is a 32-bit field in the header. A picture of 40000 x 40000 needs about
        // 4.8 billion bytes and is refused here, before the casts below could cut the number
        // short.
        if (size > 0xFFFFFFFFull) throw appbase::FileError("Cannot write " + quoted(path) + ": the picture is too large for BMP");
        // A 14-byte file header and a 40-byte info header, 54 bytes together. Fields not set below
        // stay zero, among them the compression field, where zero means uncompressed.
        std::array<std::uint8_t, 54> header{};
        header[0] = 'B', header[1] = 'M';
        tilelib::setU32At(header, 2, static_cast<std::uint32_t>(size));
        tilelib::setU32At(header, 10, 54);
        tilelib::setU32At(header, 14, 40);
        tilelib::setI32At(header, 18, width);
        // A positive height declares the rows as bottom-up, which the offsets in writeRows rely
        // on.
        tilelib::setI32At(header, 22, height);
        tilelib::setU16At(header, 26, 1);
        tilelib::setU16At(header, 28, 24);
        tilelib::setU32At(header, 34, static_cast<std::uint32_t>(size - 54));
        tilelib::setU32At(header, 38, 2835);  // 72 dots per inch
        tilelib::setU32At(header, 42, 2835);
        file_.stream().write(reinterpret_cast<const char*>(header.data()), header.size());
    }
    void writeRows(const tilelib::RgbSurface& band) override
    {
        // The padding bytes at the end stay zero, as each row overwrites just the pixel part.
        std::vector<std::uint8_t> line(stride_, 0);
        // row_ carries on from band to band, and rows beyond the declared height are dropped.
        for (int y = 0; y < band.height() && row_ < height_; ++y, ++row_) {
            auto src = band.row(y);
            std::copy(src.begin(), src.end(), line.begin());  // BMP rows are blue, green, red too
            // With a height of 10, the first row to arrive goes 9 strides past the header and the
            // last one directly after it.
            auto offset = 54 + static_cast<std::streamoff>(stride_) * (height_ - 1 - row_);
            file_.stream().seekp(offset);
            file_.stream().write(reinterpret_cast<const char*>(line.data()), static_cast<std::streamsize>(line.size()));
        }
    }
    void finish() override { file_.commit(); }

private:
    appbase::AtomicFile file_;
    int height_, row_ = 0;
    std::size_t stride_;
};

class PngWriter : public ImageWriter {
public:
    PngWriter(const fs::path& path, int width, int height) : file_(path)
    {
        // Passing this lets the static onError find the writer and store the message in it.
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, onError, nullptr);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) throw appbase::FileError("Cannot write " + quoted(path) + ": out of memory");
        guarded([&] {
            png_set_write_fn(png_, &file_.stream(), writeData, flushData);
            png_set_IHDR(png_, info_, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_set_compression_level(png_, 6);
            png_write_info(png_, info_);
            // Set after the header is written, as libpng expects of pixel transformations; it
            // makes png_write_row take blue, green, red input.
            png_set_bgr(png_);
        });
    }
    ~PngWriter() override { png_destroy_write_struct(&png_, &info_); }
    void writeRows(const tilelib::RgbSurface& band) override
    {
        guarded([&] {
            for (int y = 0; y < band.height(); ++y) png_write_row(png_, band.row(y).data());
        });
    }
    void finish() override
    {
        // Writes the closing chunks first; if that fails, guarded throws and commit is not
        // reached.
        guarded([&] { png_write_end(png_, info_); });
        file_.commit();
    }

private:
    // Runs libpng calls with a fresh jump target. The target has to be set anew for each call
    // because it is only valid while this frame is alive. A jump skips destructors, so f must not
    // create objects that need one.
    template <class F>
    void guarded(F&& f)
    {
        if (setjmp(png_jmpbuf(png_))) throw appbase::FileError("Cannot write " + quoted(file_.target()) + ": " + error_);
        f();
    }
    static void onError(png_structp png, png_const_charp message)
    {
        // The message is copied before the jump, and guarded reads it from error_ afterwards.
        // libpng requires that an error handler does not return.
        static_cast<PngWriter*>(png_get_error_ptr(png))->error_ = message;
        png_longjmp(png, 1);
    }
    static void writeData(png_structp png, png_bytep data, png_size_t length)
    {
        auto& out = *static_cast<std::ostream*>(png_get_io_ptr(png));
        if (!out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length)))
            png_error(png, std::strerror(errno));
    }
    static void flushData(png_structp) {}  // the file is flushed once, when committed
    appbase::AtomicFile file_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::string error_;
};

// libjpeg's output, buffered into a C++ stream; a failed write ends compression with
// libjpeg's own error.
class JpegStreamDestination {
public:
    void attach(jpeg_compress_struct& cinfo, std::ostream& out)
    {
        out_ = &out;
        base_.init_destination = [](j_compress_ptr c) { self(c).restart(); };
        // libjpeg calls this when the buffer is full and expects all of it to be written, whatever
        // free_in_buffer says at that moment.
        base_.empty_output_buffer = [](j_compress_ptr c) -> boolean {
            self(c).write(c, self(c).buffer_.size());
            self(c).restart();
            return TRUE;
        };
        base_.term_destination = [](j_compress_ptr c) {
            auto& d = self(c);
            // Only the used part is left to write: with 65000 of the 65536 bytes still free, that
            // is 536.
            d.write(c, d.buffer_.size() - d.base_.free_in_buffer);
        };
        cinfo.dest = &base_;
    }

private:
    static JpegStreamDestination& self(j_compress_ptr c)
    {
        // The cast holds only while base_ stays first and the class has no virtual methods.
        return *reinterpret_cast<JpegStreamDestination*>(c->dest);  // base_ is the first member
    }
    void restart()
    {
        base_.next_output_byte = buffer_.data();
        base_.free_in_buffer = buffer_.size();
    }
    void write(j_compress_ptr c, std::size_t count)
    {
        if (!out_->write(reinterpret_cast<const char*>(buffer_.data()), static_cast<std::streamsize>(count)))
            ERREXIT(c, JERR_FILE_WRITE);
    }

    jpeg_destination_mgr base_{};
    std::ostream* out_ = nullptr;
    std::array<JOCTET, 1 << 16> buffer_{};
};

class JpegWriter : public ImageWriter {
public:
    JpegWriter(const fs::path& path, int width, int height) : file_(path), width_(width)
    {
        if (width > 65500 || height > 65500) throw appbase::FileError("Cannot write " + quoted(path) + ": the picture is too large for JPEG");
        // The error manager has to be in place before jpeg_create_compress, which can already
        // report errors. jpeg_std_error fills in the default handlers, so error_exit is replaced
        // after it.
        cinfo_.err = jpeg_std_error(&jerr_.base);
        jerr_.base.error_exit = onError;
        guarded([&] {
            jpeg_create_compress(&cinfo_);
            created_ = true;
            // Attached after jpeg_create_compress, which clears the structure and would drop an
            // earlier destination.
            dest_.attach(cinfo_, file_.stream());
            cinfo_.image_width = static_cast<JDIMENSION>(width);
            cinfo_.image_height = static_cast<JDIMENSION>(height);
            cinfo_.input_components = 3;
            cinfo_.in_color_space = JCS_RGB;
            // Chooses its defaults from in_color_space, so that is set first; the quality follows
            // because this call resets it.
            jpeg_set_defaults(&cinfo_);
            jpeg_set_quality(&cinfo_, 90, TRUE);  // baseline
            jpeg_start_compress(&cinfo_, TRUE);
        });
    }
    ~JpegWriter() override
    {
        if (created_) jpeg_destroy_compress(&cinfo_);
    }
    void writeRows(const tilelib::RgbSurface& band) override
    {
        // Kept outside the guarded call, since a jump out of libjpeg would skip the vector's
        // destructor and leak its memory.
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * 3);
        guarded([&] {
            for (int y = 0; y < band.height(); ++y) {
                auto src = band.row(y);
                // Swaps the outer bytes of each pixel: 10, 20, 30 in the band becomes 30, 20, 10.
                for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = src[i + 2], rgb[i + 1] = src[i + 1], rgb[i + 2] = src[i];
                JSAMPROW row = rgb.data();
                jpeg_write_scanlines(&cinfo_, &row, 1);
            }
        });
    }
    void finish() override
    {
        // libjpeg raises an error here if fewer rows than image_height were written, so an
        // incomplete picture is not committed.
        guarded([&] { jpeg_finish_compress(&cinfo_); });
        file_.commit();
    }

private:
    struct ErrorManager {
        // Must stay the first member: libjpeg knows only this part, and onError casts its address
        // back to the whole ErrorManager.
        jpeg_error_mgr base;
        std::jmp_buf jump;
        char message[JMSG_LENGTH_MAX];
    };
    template <class F>
    void guarded(F&& f)
    {
        // Zero on the direct call; after a jump from onError it is nonzero and the formatted
        // message is ready.
        if (setjmp(jerr_.jump)) throw appbase::FileError("Cannot write " + quoted(file_.target()) + ": " + jerr_.message);
        f();
    }
    static void onError(j_common_ptr cinfo)
    {
        auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
        (*cinfo->err->format_message)(cinfo, err->message);
        std::longjmp(err->jump, 1);
    }
    appbase::AtomicFile file_;
    int width_;
    jpeg_compress_struct cinfo_{};
    JpegStreamDestination dest_;
    ErrorManager jerr_{};
    bool created_ = false;
};

}  // namespace

// Leaves format unchanged when it returns false. A name that is nothing but ".png" has no
// extension by the rules of std::filesystem and is refused too.
bool formatForPath(const fs::path& path, ImageFormat& format)
{
    std::string ext = lowerExtension(path);
    if (ext == ".bmp") format = ImageFormat::Bmp;
    else if (ext == ".jpg" || ext == ".jpeg") format = ImageFormat::Jpeg;
    else if (ext == ".png") format = ImageFormat::Png;
    else return false;
    return true;
}

std::unique_ptr<ImageWriter> openImageWriter(const fs::path& path, ImageFormat format, int width, int height)
{
    // Tested before a writer exists, so an empty picture does not get as far as creating an
    // AtomicFile.
    if (width <= 0 || height <= 0) throw appbase::FileError("Cannot write " + quoted(path) + ": the picture is empty");
    switch (format) {
    case ImageFormat::Bmp: return std::make_unique<BmpWriter>(path, width, height);
    case ImageFormat::Jpeg: return std::make_unique<JpegWriter>(path, width, height);
    case ImageFormat::Png: return std::make_unique<PngWriter>(path, width, height);
    }
    // Reached only with a value outside the three enumerators.
    return nullptr;
}

void writeImage(const tilelib::RgbSurface& picture, const fs::path& path, ImageFormat format)
{
    auto writer = openImageWriter(path, format, picture.width(), picture.height());
    writer->writeRows(picture);
    writer->finish();
}

}  // namespace mapcore
