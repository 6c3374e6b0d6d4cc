#pragma once
// Writing pictures as BMP (24-bit), JPEG (quality 90, baseline) or PNG files, a band of
// rows at a time, so that even a whole level at the largest zoom never has to sit in
// memory at once.

#include <filesystem>
#include <memory>
#include <string>

#include "tilelib/rgb_surface.h"

namespace mapcore {

enum class ImageFormat { Bmp, Jpeg, Png };

// The format a file name asks for by its extension (case-insensitive): .bmp, .jpg, .jpeg,
// .png. False for any other extension.
bool formatForPath(const std::filesystem::path& path, ImageFormat& format);

class ImageWriter {
public:
    virtual ~ImageWriter() = default;
    // Appends the rows of `band` (its width is the picture's width) below those written so far.
    virtual void writeRows(const tilelib::RgbSurface& band) = 0;
    // Completes the file: it then replaces `path` (written through a temporary file).
    virtual void finish() = 0;
};

// Starts a picture of width x height in an appbase::AtomicFile. Throws appbase::FileError
// naming the file when it cannot be created, when an existing file there is read-only, or
// when the size is out of the format's range.
std::unique_ptr<ImageWriter> openImageWriter(const std::filesystem::path& path, ImageFormat format, int width,
                                             int height);

// The whole surface in one go.
void writeImage(const tilelib::RgbSurface& picture, const std::filesystem::path& path, ImageFormat format);

}  // namespace mapcore
