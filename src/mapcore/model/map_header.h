#pragma once
// The map-wide header (`MapHeader`) at the start of every map file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mapcore {

constexpr std::size_t kMapHeaderLength = 1180;
constexpr std::string_view kMapSignature = "Vellmark-Map v1.0\x1A";
constexpr std::int32_t kMapVersion = 1;

namespace map_header_field {
constexpr std::size_t kSignature = 0;  // 252 bytes
constexpr std::size_t kSignatureLength = 252;
constexpr std::size_t kVersion = 252;     // int32
constexpr std::size_t kLevelCount = 256;  // uint16
constexpr std::size_t kCellSize = 258;    // uint8
constexpr std::size_t kLayerNames = 259;  // 8 short strings of 32 characters
constexpr std::size_t kLayerNameCapacity = 32;
constexpr std::size_t kLayerNameStride = kLayerNameCapacity + 1;
constexpr std::size_t kLastLevelId = 780;  // uint16
}  // namespace map_header_field

class MapHeader {
public:
    // All bytes zero.
    MapHeader() = default;

    // The header of a new map: signature, version 1, "Layer 1".."Layer 8", last level ID 1.
    static MapHeader forNewMap(int levelCount, int cellSize);

    std::span<std::uint8_t> bytes() { return data_; }
    std::span<const std::uint8_t> bytes() const { return data_; }

    // The signature text up to (not including) its 0x1A byte, or up to the first zero byte.
    std::string signatureText() const;
    std::int32_t version() const;
    std::uint16_t levelCount() const;
    void setLevelCount(std::uint16_t count);
    std::uint8_t cellSize() const;
    void setCellSize(std::uint8_t size);
    std::string layerName(int layer) const;  // Windows-1252 bytes
    void setLayerName(int layer, std::string_view name);
    std::uint16_t lastLevelId() const;
    void setLastLevelId(std::uint16_t id);

    friend bool operator==(const MapHeader&, const MapHeader&) = default;

private:
    std::array<std::uint8_t, kMapHeaderLength> data_{};
};

}  // namespace mapcore
