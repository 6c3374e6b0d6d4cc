#pragma once
// Little-endian accessors for the fixed binary records of the file formats.
// Records are plain byte blocks; fields are read and written at named offsets.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tilelib {

inline std::uint8_t u8At(std::span<const std::uint8_t> b, std::size_t off) { return b[off]; }

inline std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}

inline std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::uint32_t>(b[off]) | (static_cast<std::uint32_t>(b[off + 1]) << 8) |
           (static_cast<std::uint32_t>(b[off + 2]) << 16) | (static_cast<std::uint32_t>(b[off + 3]) << 24);
}

inline std::int32_t i32At(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::int32_t>(u32At(b, off));
}

inline void setU8At(std::span<std::uint8_t> b, std::size_t off, std::uint8_t v) { b[off] = v; }

inline void setU16At(std::span<std::uint8_t> b, std::size_t off, std::uint16_t v)
{
    b[off] = static_cast<std::uint8_t>(v);
    b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void setU32At(std::span<std::uint8_t> b, std::size_t off, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void setI32At(std::span<std::uint8_t> b, std::size_t off, std::int32_t v)
{
    setU32At(b, off, static_cast<std::uint32_t>(v));
}

// Short strings: one length byte, then `capacity` character bytes (Windows-1252).
// Bytes past the length are left as they are, so a shorter value keeps stale bytes.
inline std::string shortStringAt(std::span<const std::uint8_t> b, std::size_t off, std::size_t capacity)
{
    std::size_t len = b[off];
    if (len > capacity) len = capacity;  // a damaged length byte never reads past the field
    return std::string(reinterpret_cast<const char*>(b.data() + off + 1), len);
}

// Stores at most `capacity` bytes of `text`; returns the number stored.
inline std::size_t setShortStringAt(std::span<std::uint8_t> b, std::size_t off, std::size_t capacity,
                                    std::string_view text)
{
    std::size_t len = text.size() < capacity ? text.size() : capacity;
    b[off] = static_cast<std::uint8_t>(len);
    for (std::size_t i = 0; i < len; ++i) b[off + 1 + i] = static_cast<std::uint8_t>(text[i]);
    return len;
}

}  // namespace tilelib
