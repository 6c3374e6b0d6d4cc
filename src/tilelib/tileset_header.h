#pragma once
// TilesetHeader: the 1116-byte header of a tileset file, kept as read so that fields a
// program does not use survive a read-modify-write cycle.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tilelib {

class TilesetHeader {
public:
    static constexpr std::size_t kSize = 1116;
    static constexpr std::size_t kSignatureOffset = 0;  // 252 bytes: text, 0x1A, zeros
    static constexpr std::size_t kSignatureSize = 252;
    static constexpr std::size_t kVersionOffset = 252;  // int32
    static constexpr std::size_t kTileCountOffset = 256;  // uint16
    static constexpr std::size_t kAuthorOffset = 258;   // short string, 32 characters
    static constexpr std::size_t kAuthorCapacity = 32;
    static constexpr std::size_t kCopyrightOffset = 291;  // short string, 128 characters
    static constexpr std::size_t kWebsiteOffset = 420;    // short string, 128 characters
    static constexpr std::size_t kEMailOffset = 549;      // short string, 128 characters
    static constexpr std::size_t kLongTextCapacity = 128;
    static constexpr std::size_t kReservedOffset = 678;   // 36 bytes kept as read
    static constexpr std::size_t kLastTileIdOffset = 714;  // uint16
    static constexpr std::size_t kReservedTailOffset = 716;  // 400 bytes kept as read

    static constexpr std::string_view kSignatureText = "Vellmark-Tileset v2.0";
    static constexpr std::uint8_t kSignatureEnd = 0x1A;
    static constexpr std::int32_t kCurrentVersion = 2;
    // Files of this version carry no valid tile IDs; saving renumbers them.
    static constexpr std::int32_t kVersionWithoutIds = 1;

    using Bytes = std::array<std::uint8_t, kSize>;

    // All zero bytes.
    TilesetHeader() = default;
    explicit TilesetHeader(const Bytes& bytes) : bytes_(bytes) {}

    // The header of a new tileset: signature, version 2, LastTileId 1, all else zero.
    static TilesetHeader fresh();

    // The signature's text, up to (not including) its 0x1A byte or the first zero byte.
    std::string signatureText() const;
    std::int32_t version() const;
    void setVersion(std::int32_t version);
    std::uint16_t tileCount() const;
    void setTileCount(std::uint16_t count);
    std::uint16_t lastTileId() const;
    void setLastTileId(std::uint16_t id);

    // Short strings in Windows-1252; setting cuts to the field's capacity and keeps stale bytes.
    std::string author() const;
    void setAuthor(std::string_view cp1252);
    std::string copyright() const;
    void setCopyright(std::string_view cp1252);
    std::string website() const;
    void setWebsite(std::string_view cp1252);
    std::string email() const;
    void setEmail(std::string_view cp1252);

    const Bytes& bytes() const { return bytes_; }
    std::span<std::uint8_t> mutableBytes() { return bytes_; }

    friend bool operator==(const TilesetHeader&, const TilesetHeader&) = default;

private:
    Bytes bytes_{};
};

}  // namespace tilelib
