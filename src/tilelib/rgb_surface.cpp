// Filling, scaling, blending and copying on the RGB drawing surface, always clipped.

#include "rgb_surface.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tilelib/pixel_rules.h"

namespace tilelib {
namespace {

// Draws on a packed blue, green, red pixel buffer. Each rectangle operation cuts its target to the
// surface with intersect(), which yields an empty or inverted rectangle when nothing overlaps, so
// isEmpty() has to be tested before widths are used for sizes or loops. Scaled drawing maps
// positions relative to the uncut target, so clipping hides part of the picture without shifting
// or rescaling it. Single-pixel and row access throws instead of clipping.
Rect intersect(const Rect& a, const Rect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// For each clipped destination column, the column of its source pixel.
std::vector<int> columnMap(const Rect& dest, const Rect& clipped, int srcWidth)
{
    std::vector<int> map(static_cast<std::size_t>(clipped.width()));
    // Offsets count from dest, not from the clipped edge: with dest.left -10 and clipped.left 0,
    // the first column asks for offset 10.
    for (int x = clipped.left; x < clipped.right; ++x) map[x - clipped.left] = nearestSource(x - dest.left, srcWidth, dest.width());
    return map;
}

}  // namespace

RgbSurface::RgbSurface(int width, int height, Rgb fill) : width_(width), height_(height)
{
    // Throws before the buffer is sized, so negative or oversized dimensions never reach the
    // multiplication.
    checkImageSize(width, height);
    pixels_.resize(std::size_t(width) * std::size_t(height) * 3);
    this->fill(fill);
}

std::span<std::uint8_t> RgbSurface::row(int y)
{
    if (y < 0 || y >= height_) throw std::out_of_range("surface row " + std::to_string(y) + " out of range");
    // On a surface 100 pixels wide, row 2 starts at byte 600 and is 300 bytes long.
    return std::span(pixels_).subspan(std::size_t(y) * width_ * 3, std::size_t(width_) * 3);
}

std::span<const std::uint8_t> RgbSurface::row(int y) const
{
    if (y < 0 || y >= height_) throw std::out_of_range("surface row " + std::to_string(y) + " out of range");
    return std::span(pixels_).subspan(std::size_t(y) * width_ * 3, std::size_t(width_) * 3);
}

Rgb RgbSurface::pixel(int x, int y) const
{
    // Without this test a column past the edge would address the next row; row() checks y.
    if (x < 0 || x >= width_) throw std::out_of_range("surface column " + std::to_string(x) + " out of range");
    const std::uint8_t* p = row(y).data() + 3 * x;
    return {p[2], p[1], p[0]};
}

void RgbSurface::setPixel(int x, int y, Rgb color)
{
    if (x < 0 || x >= width_) throw std::out_of_range("surface column " + std::to_string(x) + " out of range");
    std::uint8_t* p = row(y).data() + 3 * x;
    p[0] = color.b;
    p[1] = color.g;
    p[2] = color.r;
}

void RgbSurface::fillRect(const Rect& rect, Rgb color)
{
    Rect r = intersect(rect, bounds());
    if (r.isEmpty()) return;
    const std::uint8_t bgr[3] = {color.b, color.g, color.r};
    // The top row is built pixel by pixel, then copied whole to the rows below: a 10 x 5 fill
    // takes 10 small copies and 4 row copies.
    std::uint8_t* first = pixels_.data() + (std::size_t(r.top) * width_ + r.left) * 3;
    for (int x = 0; x < r.width(); ++x) std::memcpy(first + 3 * x, bgr, 3);
    const std::size_t rowBytes = std::size_t(r.width()) * 3;
    for (int y = r.top + 1; y < r.bottom; ++y)
        std::memcpy(pixels_.data() + (std::size_t(y) * width_ + r.left) * 3, first, rowBytes);
}

void RgbSurface::drawImage(const PngImage& image, const Rect& dest)
{
    // An image without pixels has no source for any column or row, so it is turned away before the
    // mapping.
    if (dest.isEmpty() || image.width() == 0 || image.height() == 0) return;
    Rect r = intersect(dest, bounds());
    if (r.isEmpty()) return;
    // The column mapping is the same for every row, so it is worked out once.
    const std::vector<int> column = columnMap(dest, r, image.width());
    const std::uint8_t* srcColor = image.colorData().data();
    const std::uint8_t* srcAlpha = image.hasAlpha() ? image.alphaData().data() : nullptr;
    const std::size_t srcStride = std::size_t(image.width()) * 3;
    const int n = r.width();

    for (int y = r.top; y < r.bottom; ++y) {
        const int sy = nearestSource(y - dest.top, image.height(), dest.height());
        const std::uint8_t* srcRow = srcColor + std::size_t(sy) * srcStride;
        std::uint8_t* out = pixels_.data() + (std::size_t(y) * width_ + r.left) * 3;
        // Without an alpha plane every pixel replaces what lies below.
        if (!srcAlpha) {
            for (int i = 0; i < n; ++i, out += 3) std::memcpy(out, srcRow + 3 * column[i], 3);
            continue;
        }
        const std::uint8_t* alphaRow = srcAlpha + std::size_t(sy) * image.width();
        for (int i = 0; i < n; ++i, out += 3) {
            const int sx = column[i];
            const unsigned a = alphaRow[sx];
            // The two ends skip the arithmetic: 0 leaves the surface as it is, 255 copies the
            // pixel. In between, alpha 128 with 200 over 100 gives 38300 / 255, rounded to 150.
            if (a == 0) continue;
            const std::uint8_t* s = srcRow + 3 * sx;
            if (a == 255) {
                std::memcpy(out, s, 3);
            } else {
                out[0] = blend(s[0], out[0], a);
                out[1] = blend(s[1], out[1], a);
                out[2] = blend(s[2], out[2], a);
            }
        }
    }
}

void RgbSurface::copyFrom(const RgbSurface& source, int x, int y) { copyFrom(source, source.bounds(), x, y); }

void RgbSurface::copyFrom(const RgbSurface& source, const Rect& from, int x, int y)
{
    if (&source == this) {
        // The copy has another address, so the call below takes the normal path and does not
        // recurse again.
        const RgbSurface copy = source;  // overlapping rows would otherwise smear
        copyFrom(copy, from, x, y);
        return;
    }
    Rect src = intersect(from, source.bounds());
    // Where the (clipped) source lands, then clipped to this surface.
    Rect dst{x + (src.left - from.left), y + (src.top - from.top), 0, 0};
    dst.right = dst.left + src.width();
    dst.bottom = dst.top + src.height();
    Rect r = intersect(dst, bounds());
    if (src.isEmpty() || r.isEmpty()) return;
    // What was cut off the target's left and top is skipped in the source too. With from.left 10
    // and x -5, the target starts at -5, is cut to 0, and reading starts at source column 15.
    const int sx = src.left + (r.left - dst.left);
    const int sy = src.top + (r.top - dst.top);
    const std::size_t rowBytes = std::size_t(r.width()) * 3;
    for (int i = 0; i < r.height(); ++i) {
        const std::uint8_t* in = source.pixels_.data() + (std::size_t(sy + i) * source.width_ + sx) * 3;
        std::uint8_t* out = pixels_.data() + (std::size_t(r.top + i) * width_ + r.left) * 3;
        std::memmove(out, in, rowBytes);
    }
}

void RgbSurface::copyScaled(const RgbSurface& source, const Rect& dest)
{
    if (&source == this) {
        // Scaling can read a source pixel again after its place has been drawn over, so the source
        // is preserved first.
        const RgbSurface copy = source;
        copyScaled(copy, dest);
        return;
    }
    if (dest.isEmpty() || source.width_ == 0 || source.height_ == 0) return;
    Rect r = intersect(dest, bounds());
    if (r.isEmpty()) return;
    const std::vector<int> column = columnMap(dest, r, source.width_);
    for (int y = r.top; y < r.bottom; ++y) {
        const int sy = nearestSource(y - dest.top, source.height_, dest.height());
        const std::uint8_t* in = source.pixels_.data() + std::size_t(sy) * source.width_ * 3;
        std::uint8_t* out = pixels_.data() + (std::size_t(y) * width_ + r.left) * 3;
        for (int i = 0; i < r.width(); ++i, out += 3) std::memcpy(out, in + 3 * column[i], 3);
    }
}

PngImage RgbSurface::toPngImage() const
{
    PngImage img = PngImage::blank(ColorType::Rgb, width_, height_);
    // Both sides store blue, green, red without row padding, so rows copy unchanged.
    for (int y = 0; y < height_; ++y) std::ranges::copy(row(y), img.colorRow(y).begin());
    return img;
}

}  // namespace tilelib
