#pragma once
// PNG test images made in code: libpng for ordinary images of any colour type and depth,
// and byte surgery for the hand-made layouts (extra chunks, broken headers).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tilelib/png_image.h"

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// Encodes `samples` (rows packed, `channels` samples per pixel of `bitDepth` bits, 16-bit
// samples big-endian as in PNG) with libpng. `palette` holds RGB triples for colour type 3,
// `trns` the raw tRNS chunk contents (empty for none).
Bytes encodeRaw(int width, int height, int colorType, int bitDepth, const Bytes& samples, const Bytes& palette = {},
                const Bytes& trns = {});

// A chunk with its length and CRC.
Bytes chunk(std::string_view type, const Bytes& data);

// Inserts `chunks` right before the IEND chunk of `png`.
Bytes insertBeforeIend(const Bytes& png, const Bytes& chunks);

// Replaces width and height in the IHDR chunk and fixes its CRC.
Bytes withDimensions(Bytes png, std::uint32_t width, std::uint32_t height);

// An RGB or RGBA image with a distinct, position-dependent pattern.
tilelib::PngImage patterned(int width, int height, bool alpha, int seed = 0);

Bytes operator+(Bytes a, const Bytes& b);

}  // namespace fixtures
