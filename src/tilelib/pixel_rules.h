#pragma once
// The two pixel rules every picture of the system follows, kept in one place so that the
// drawing surface and the renderer's cached path give the same pixels: which source pixel
// a scaled destination pixel shows, and how a pixel with alpha blends over another.

#include <cstdint>

namespace tilelib {

// The source index under the centre of destination pixel d, for `dstLen` pixels showing `srcLen`.
inline int nearestSource(int d, int srcLen, int dstLen)
{
    return static_cast<int>(((std::int64_t(d) * 2 + 1) * srcLen) / (std::int64_t(dstLen) * 2));
}

// (a * s + (255 - a) * d) / 255, rounded to nearest, exact for every input. Every step fits
// 16 bits, which lets blend loops run on wide vectors.
inline std::uint8_t blend(std::uint16_t s, std::uint16_t d, std::uint16_t a)
{
    const auto t = static_cast<std::uint16_t>(a * s + (255 - a) * d + 128);
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

}  // namespace tilelib
