#pragma once
// The image operations shared by the map editor and the tileset editor: rotation about the
// image centre with bilinear sampling on a grown canvas, and cutting out a sub-rectangle,
// with the small numeric helpers they rest on. Rotation and crop handle 8-bit RGB and RGBA.
//
// Angles are degrees; a positive angle turns clockwise on screen (x right, y down).

#include <cstdint>
#include <optional>

#include "png_image.h"
#include "rect.h"

namespace tilelib {

// `high` if value > high, else `low` if value < low, else value.
int Clamp(int value, int low, int high);
// 255 above 255, 0 below 0, else the value.
std::uint8_t ClampByte(int value);
double MinReal(double a, double b);
double MaxReal(double a, double b);
// Integer part (towards zero), plus 1 when the fraction is above 0.
int CeilReal(long double x);

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The canvas that holds `image` turned by `angle`: W|cos| + H|sin| by W|sin| + H|cos|,
// rounded up; exactly W x H or H x W for whole quarter turns.
Size RotatedBounds(const PngImage& image, long double angle);
Size RotatedBounds(int width, int height, long double angle);

// The message RotateImage throws for images that are neither RGB nor RGBA.
inline constexpr const char* kRotateFormatMessage = "Only COLOR_RGBALPHA and COLOR_RGB formats are supported";

// Turns `image` in place by `angle` onto a canvas of RotatedBounds; canvas pixels outside
// the turned picture are black (and transparent with alpha). Throws ImageError with
// kRotateFormatMessage, leaving the image untouched, for other colour types.
void RotateImage(PngImage& image, long double angle);

// A new image holding the pixels of `source` inside `rect`; nothing when the rectangle is
// empty or reaches outside the image, or the image is neither RGB nor RGBA.
std::optional<PngImage> CropImage(const PngImage& source, const Rect& rect);

}  // namespace tilelib
