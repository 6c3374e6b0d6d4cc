#pragma once
// The RGB drawing surface that cell images and rendered pictures are drawn on.
// Pixels are 3 bytes in blue, green, red order, rows packed one after another (the same
// layout as a tile image's colour rows, so drawing blends byte by byte; a Qt shell can
// wrap a row-by-row copy as QImage::Format_BGR888).
//
// All drawing is clipped to the surface; rectangles may reach outside it.

#include <cstdint>
#include <span>
#include <vector>

#include "png_image.h"
#include "rect.h"

namespace tilelib {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

class RgbSurface {
public:
    RgbSurface() = default;
    // A surface of the given size filled with `fill`. Throws ImageError past the image limits.
    RgbSurface(int width, int height, Rgb fill = kBlack);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    // Row y: 3 bytes per pixel, blue, green, red.
    std::span<std::uint8_t> row(int y);
    std::span<const std::uint8_t> row(int y) const;
    std::span<const std::uint8_t> data() const { return pixels_; }

    Rgb pixel(int x, int y) const;
    void setPixel(int x, int y, Rgb color);

    void fill(Rgb color) { fillRect(bounds(), color); }
    void fillRect(const Rect& rect, Rgb color);

    // Draws `image` scaled to `dest` by nearest pixel (each destination pixel takes the
    // source pixel under its centre). An image with alpha is blended over what lies
    // below: per channel (alpha * image + (255 - alpha) * below) / 255, rounded.
    void drawImage(const PngImage& image, const Rect& dest);

    // Copies `source` with its top-left corner at (x, y), unscaled.
    void copyFrom(const RgbSurface& source, int x, int y);
    // Copies the part `from` of `source` with its top-left corner at (x, y), unscaled.
    void copyFrom(const RgbSurface& source, const Rect& from, int x, int y);
    // Copies `source` scaled to `dest` by nearest pixel.
    void copyScaled(const RgbSurface& source, const Rect& dest);

    // An RGB PNG image of the surface, for saving.
    PngImage toPngImage() const;

    friend bool operator==(const RgbSurface&, const RgbSurface&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace tilelib
