// Loading, encoding and editing decoded PNG images.

#include "png_image.h"

#include <istream>
#include <ostream>

#include "appbase/file_io.h"
#include "png_codec.h"
#include "png_stream.h"

namespace tilelib {

// Holds a decoded picture and moves it between PNG bytes and pixel planes. Decoding finds the end
// of the datastream, decodes that exact stretch and keeps a copy of it in loadedBytes_, which
// encode() returns for as long as it is there. Methods that hand out writable rows or alter the
// planes drop that copy through changing(), so a later save encodes from the planes instead. A
// blank image passes the size check before memory is taken; both sides are compared before the
// product, which therefore cannot exceed 2^28.
void checkImageSize(std::int64_t width, std::int64_t height)
{
    if (width < 0 || height < 0 || width > kMaxImageSide || height > kMaxImageSide ||
        width * height > kMaxImagePixels) {
        throw ImageError("image of " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels refused: the limit is " + std::to_string(kMaxImageSide) + " pixels per side and " +
                         std::to_string(kMaxImagePixels) + " pixels in all");
    }
}

PngImage PngImage::blank(ColorType type, int width, int height)
{
    return blank(type, width, height, type == ColorType::RgbAlpha || type == ColorType::GreyAlpha);
}

PngImage PngImage::blank(ColorType type, int width, int height, bool withAlpha)
{
    checkImageSize(width, height);
    PngImage img;
    img.width_ = width;
    img.height_ = height;
    img.colorType_ = type;
    std::size_t pixels = std::size_t(width) * std::size_t(height);
    img.color_.assign(pixels * 3, 0);
    // The type outranks the flag: RgbAlpha gets its plane even when withAlpha is false.
    if (withAlpha || type == ColorType::RgbAlpha || type == ColorType::GreyAlpha) img.alpha_.assign(pixels, 0);
    return img;
}

PngImage PngImage::decode(std::span<const std::uint8_t> bytes)
{
    // The walk gives the exact end, so bytes behind IEND reach neither the decoder nor the kept
    // copy: a 900-byte image in a 1000-byte buffer yields a span of 900.
    std::size_t length = pngDatastreamLength(bytes);
    auto own = bytes.first(length);
    codec::Planes planes = codec::decode(own);
    PngImage img;
    img.width_ = planes.width;
    img.height_ = planes.height;
    img.colorType_ = planes.storedType;
    img.color_ = std::move(planes.color);
    img.alpha_ = std::move(planes.alpha);
    // Copies of the image share this buffer. Its contents are const, and changing() on one copy
    // releases only that copy's pointer.
    img.loadedBytes_ = std::make_shared<const std::vector<std::uint8_t>>(own.begin(), own.end());
    return img;
}

PngImage PngImage::load(std::istream& in)
{
    std::vector<std::uint8_t> bytes = readPngDatastream(in);
    return decode(bytes);
}

PngImage PngImage::loadFile(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = appbase::readWholeFile(path);
    } catch (const appbase::FileError& e) {
        throw ImageError(e.what());
    }
    // Decoding sees only bytes, so the file name is added here; a read failure above keeps the
    // text it came with.
    try {
        return decode(bytes);
    } catch (const ImageError& e) {
        throw ImageError("Cannot load \"" + appbase::displayName(path) + "\": " + e.what());
    }
}

std::vector<std::uint8_t> PngImage::encode() const
{
    if (loadedBytes_) return *loadedBytes_;
    return codec::encode(width_, height_, colorType_, color_, alpha_);
}

void PngImage::save(std::ostream& out) const
{
    std::vector<std::uint8_t> bytes = encode();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PngImage::saveFile(const std::filesystem::path& path) const
{
    // Encoding first means an ImageError is thrown before saveAtomically is called for the path.
    std::vector<std::uint8_t> bytes = encode();
    appbase::saveAtomically(path, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    });
}

void PngImage::checkRow(int y) const
{
    if (y < 0 || y >= height_)
        throw std::out_of_range("image row " + std::to_string(y) + " outside 0.." + std::to_string(height_ - 1));
}

std::span<std::uint8_t> PngImage::colorRow(int y)
{
    checkRow(y);
    // Writes through the returned span cannot be noticed later, so the kept bytes go now, even if
    // the caller only reads.
    changing();
    return std::span(color_).subspan(std::size_t(y) * width_ * 3, std::size_t(width_) * 3);
}

std::span<const std::uint8_t> PngImage::colorRow(int y) const
{
    checkRow(y);
    return std::span(color_).subspan(std::size_t(y) * width_ * 3, std::size_t(width_) * 3);
}

std::span<std::uint8_t> PngImage::alphaRow(int y)
{
    checkRow(y);
    // Tested before changing(), so asking for a row that does not exist leaves the kept bytes in
    // place.
    if (alpha_.empty()) return {};
    changing();
    return std::span(alpha_).subspan(std::size_t(y) * width_, std::size_t(width_));
}

std::span<const std::uint8_t> PngImage::alphaRow(int y) const
{
    checkRow(y);
    if (alpha_.empty()) return {};
    return std::span(alpha_).subspan(std::size_t(y) * width_, std::size_t(width_));
}

void PngImage::setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (x < 0 || x >= width_) throw std::out_of_range("image column " + std::to_string(x) + " out of range");
    // Checks y and drops the kept bytes; x had to be checked above, as a column past the edge
    // would fall into another row.
    auto row = colorRow(y);
    std::uint8_t* p = row.data() + 3 * x;
    // Three equal bytes keep the plane grey. The weights add up to 1000 and the 500 rounds: pure
    // red gives (76245 + 500) / 1000 = 76, and white stays 255.
    if (colorType_ == ColorType::Grey || colorType_ == ColorType::GreyAlpha) {
        // Rec. 601 luma, the usual weights for turning a colour into grey.
        auto grey = static_cast<std::uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000);
        r = g = b = grey;
    }
    p[0] = b;
    p[1] = g;
    p[2] = r;
}

void PngImage::addAlphaChannel()
{
    ColorType before = colorType_;
    if (colorType_ == ColorType::Rgb) colorType_ = ColorType::RgbAlpha;
    if (colorType_ == ColorType::Grey) colorType_ = ColorType::GreyAlpha;
    // An image that already has an alpha type and a plane keeps its loaded bytes. An Rgb file with
    // marked transparency changes type only, and its plane survives the next line.
    if (colorType_ != before || alpha_.empty()) changing();
    if (alpha_.empty()) alpha_.assign(std::size_t(width_) * std::size_t(height_), 255);
}

bool operator==(const PngImage& a, const PngImage& b)
{
    return a.width_ == b.width_ && a.height_ == b.height_ && a.colorType_ == b.colorType_ && a.color_ == b.color_ &&
           a.alpha_ == b.alpha_;
}

}  // namespace tilelib
