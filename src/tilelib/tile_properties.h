#pragma once
// TTileProperties: one tile's 340-byte property record, kept as the bytes of the file so
// that reserved and stale bytes survive a read-modify-write cycle.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace tilelib {

class TTileProperties {
public:
    static constexpr std::size_t kSize = 340;
    static constexpr std::size_t kDefaultLayerOffset = 0;      // int32, 0..7
    static constexpr std::size_t kHiddenOffset = 4;            // uint8, 1 = hidden object
    static constexpr std::size_t kSmartGroupStartOffset = 5;   // uint8, 1 = starts a smart group
    static constexpr std::size_t kReserved6Offset = 6;         // kept as read
    static constexpr std::size_t kReserved7Offset = 7;         // cleared by the tileset editor
    static constexpr std::size_t kTileNameOffset = 8;          // short string
    static constexpr std::size_t kTileNameCapacity = 128;
    static constexpr std::size_t kTileIdOffset = 138;          // uint16
    static constexpr std::size_t kReservedTailOffset = 140;    // 200 bytes kept as read

    using Bytes = std::array<std::uint8_t, kSize>;

    // All zero bytes.
    TTileProperties() = default;
    explicit TTileProperties(const Bytes& bytes) : bytes_(bytes) {}

    std::int32_t defaultLayer() const;
    void setDefaultLayer(std::int32_t layer);
    bool hidden() const { return bytes_[kHiddenOffset] != 0; }
    void setHidden(bool hidden) { bytes_[kHiddenOffset] = hidden ? 1 : 0; }
    bool smartGroupStart() const { return bytes_[kSmartGroupStartOffset] != 0; }
    void setSmartGroupStart(bool start) { bytes_[kSmartGroupStartOffset] = start ? 1 : 0; }
    // Windows-1252 bytes; setting cuts the name to 128 characters and keeps stale bytes after it.
    std::string tileName() const;
    void setTileName(std::string_view cp1252);
    std::uint16_t tileId() const;
    void setTileId(std::uint16_t id);

    const Bytes& bytes() const { return bytes_; }
    std::span<std::uint8_t> mutableBytes() { return bytes_; }

    // Reads up to 340 bytes; bytes past the end of the stream keep their old values.
    // Returns the number of bytes read.
    std::size_t readFrom(std::istream& in);
    void writeTo(std::ostream& out) const;

    friend bool operator==(const TTileProperties&, const TTileProperties&) = default;

private:
    Bytes bytes_{};
};

}  // namespace tilelib
