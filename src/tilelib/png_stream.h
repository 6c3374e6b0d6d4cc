#pragma once
// Finding the end of a PNG datastream. Tileset files store one PNG after another with no
// length prefix, so the only way to know where an image ends is to walk its chunks
// (length, type, data, CRC) up to IEND. The walker never trusts a declared length: bytes
// are taken as they arrive, so a huge length in a damaged file costs nothing.
//
// The walker also checks the image header's size against the image limits, so an absurd
// image is refused before anything is decoded.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

namespace tilelib {

inline constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A single datastream larger than this is refused (a tile is a few kilobytes).
inline constexpr std::size_t kMaxPngDatastreamBytes = std::size_t{256} << 20;

// Length of the PNG datastream at the start of `bytes`, signature through IEND's CRC.
// Throws ImageError when the bytes are not a PNG, are damaged or end too soon.
std::size_t pngDatastreamLength(std::span<const std::uint8_t> bytes);

// Reads one PNG datastream from `in` and returns its bytes; `in` is left right after
// IEND's CRC. Throws ImageError as above.
std::vector<std::uint8_t> readPngDatastream(std::istream& in);

}  // namespace tilelib
