#pragma once
// libpng behind a narrow door: decoding a datastream into 8-bit planes and encoding planes
// into a datastream. libpng reports errors by longjmp, so every call into it happens in a
// small function that holds no C++ objects; the messages come back as ImageError.

#include <cstdint>
#include <span>
#include <vector>

#include "png_image.h"

namespace tilelib::codec {

struct Planes {
    int width = 0;
    int height = 0;
    ColorType storedType = ColorType::Rgb;
    std::vector<std::uint8_t> color;  // B, G, R per pixel
    std::vector<std::uint8_t> alpha;  // empty when the image has no transparency
};

// Decodes exactly the datastream in `bytes` (signature through IEND).
Planes decode(std::span<const std::uint8_t> bytes);

// Encodes 8-bit planes as colour type `type`. A palette image with more than 256
// distinct colours is written as RGB, and alpha that is not fully opaque on an RGB or
// grey image is written with an alpha channel, so no pixel is ever lost.
std::vector<std::uint8_t> encode(int width, int height, ColorType type, std::span<const std::uint8_t> color,
                                 std::span<const std::uint8_t> alpha);

}  // namespace tilelib::codec
