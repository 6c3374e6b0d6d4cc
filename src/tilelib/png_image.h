#pragma once
// A decoded PNG image: the tile images, and any PNG read or written by the programs.
//
// Whatever its stored form, the picture is held decoded at 8 bits per sample: a colour
// plane of 3 bytes per pixel in blue, green, red order, and, when the image carries
// transparency, an alpha plane of 1 byte per pixel (0 transparent, 255 opaque). The PNG
// colour type of the file is kept, because some operations accept only RGB and RGBA.
// Palette and low-depth images are expanded on load; 16-bit samples are scaled to 8 bits.
//
// An image that has not been changed since it was loaded is encoded again as the very
// bytes it was loaded from, so rewriting a file never re-encodes (or loses) its images.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tilelib {

// PNG colour types, with the values of the PNG image header.
enum class ColorType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, RgbAlpha = 6 };

// A PNG that cannot be decoded or encoded, or an image size out of range.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No real tile comes near these; they stop a damaged or hostile header from making the
// decoder allocate gigabytes.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;  // 67108864, e.g. 8192 x 8192

// Throws ImageError when width x height is negative or beyond the limits above.
void checkImageSize(std::int64_t width, std::int64_t height);

class PngImage {
public:
    // An empty 0 x 0 RGB image.
    PngImage() = default;

    // A new image with every colour byte 0 (black) and, when the type has alpha, every
    // alpha byte 0 (transparent).
    static PngImage blank(ColorType type, int width, int height);
    // Same, with an alpha plane (all 0) also for a type without alpha when `withAlpha` is set.
    static PngImage blank(ColorType type, int width, int height, bool withAlpha);

    // Decodes the PNG datastream at the start of `bytes` (bytes after its IEND are ignored).
    static PngImage decode(std::span<const std::uint8_t> bytes);
    // Reads exactly one PNG datastream from `in`, from its signature through the CRC of
    // IEND, and leaves `in` positioned right after it.
    static PngImage load(std::istream& in);
    // Throws ImageError naming the file when it cannot be read or decoded.
    static PngImage loadFile(const std::filesystem::path& path);

    // One complete PNG datastream of the image.
    std::vector<std::uint8_t> encode() const;
    void save(std::ostream& out) const;
    // Saves through a temporary file renamed over `path` (see saveAtomically).
    void saveFile(const std::filesystem::path& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    ColorType colorType() const { return colorType_; }
    // True when an alpha plane is held: colour types 4 and 6, an image given an alpha
    // channel, and a file whose transparency chunk marks transparent colours.
    bool hasAlpha() const { return !alpha_.empty(); }

    // Row y of the colour plane: 3 bytes per pixel, blue, green, red.
    std::span<std::uint8_t> colorRow(int y);
    std::span<const std::uint8_t> colorRow(int y) const;
    // Row y of the alpha plane, 1 byte per pixel; empty when the image has no alpha.
    std::span<std::uint8_t> alphaRow(int y);
    std::span<const std::uint8_t> alphaRow(int y) const;

    // Whole planes, rows one after another without padding.
    std::span<const std::uint8_t> colorData() const { return color_; }
    std::span<const std::uint8_t> alphaData() const { return alpha_; }

    // Sets a pixel's colour (alpha unchanged). A greyscale image stores the colour's grey value.
    void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);

    // Gives the image an alpha plane: RGB becomes RGB with alpha, greyscale becomes
    // greyscale with alpha, every pixel opaque. Transparency the file already marked
    // is kept. A palette image keeps its colour type and gains the plane.
    void addAlphaChannel();

    friend bool operator==(const PngImage& a, const PngImage& b);

private:
    void changing() { loadedBytes_.reset(); }
    void checkRow(int y) const;

    int width_ = 0;
    int height_ = 0;
    ColorType colorType_ = ColorType::Rgb;
    std::vector<std::uint8_t> color_;
    std::vector<std::uint8_t> alpha_;
    // The datastream the image was decoded from, while the pixels are unchanged.
    std::shared_ptr<const std::vector<std::uint8_t>> loadedBytes_;
};

// Same size, colour type and pixels (the stored encoding is not compared).
bool operator==(const PngImage& a, const PngImage& b);

}  // namespace tilelib
