#pragma once
// One map level (`TMap`): a 72 x 72 grid of cells, eight layer slots per cell, followed by
// the level header. The bytes are the file's bytes, so every offset here is binding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mapcore/model/level_allocator.h"

namespace mapcore {

constexpr int kMapSize = 72;
constexpr int kLayerCount = 8;
constexpr std::size_t kSlotLength = 4;
constexpr std::size_t kCellLength = 34;
constexpr std::size_t kColumnLength = kMapSize * kCellLength;    // 2448
constexpr std::size_t kGridLength = kMapSize * kColumnLength;    // 176256
constexpr std::size_t kLevelHeaderLength = 484;
constexpr std::size_t kLevelDataLength = kGridLength + kLevelHeaderLength;  // 176740

// Level header fields, as offsets from the start of the level data.
namespace level_field {
constexpr std::size_t kTitle = kGridLength + 0;  // short string, 64 characters
constexpr std::size_t kTitleCapacity = 64;
constexpr std::size_t kLayerVisible = kGridLength + 65;  // 8 flags
constexpr std::size_t kShowHidden = kGridLength + 73;
constexpr std::size_t kClipLeft = kGridLength + 74;
constexpr std::size_t kClipTop = kGridLength + 75;
constexpr std::size_t kClipWidth = kGridLength + 76;
constexpr std::size_t kClipHeight = kGridLength + 77;
constexpr std::size_t kClipLayer = kGridLength + 78;
constexpr std::size_t kBackground = kGridLength + 80;  // uint16
constexpr std::size_t kLevelId = kGridLength + 84;     // uint16
}  // namespace level_field

// Offset of the cell in 0-based column x and row y within the grid.
constexpr std::size_t cellOffset(int x, int y)
{
    return static_cast<std::size_t>(x) * kColumnLength + static_cast<std::size_t>(y) * kCellLength;
}

// Offset of layer `layer`'s slot in the cell at 0-based (x, y).
constexpr std::size_t slotOffset(int x, int y, int layer)
{
    return cellOffset(x, y) + static_cast<std::size_t>(layer) * kSlotLength;
}

// A rotation in whole degrees (0..360) as stored: half the angle, remainder dropped.
constexpr std::uint8_t storedRotation(int degrees) { return static_cast<std::uint8_t>(degrees / 2); }

class TMap {
public:
    // All bytes zero, all layers visible, the title cut to 64 characters (Windows-1252 bytes).
    explicit TMap(std::string_view title = {});
    TMap(const TMap& other);
    TMap(TMap&& other) noexcept = default;
    TMap& operator=(const TMap& other);
    TMap& operator=(TMap&& other) noexcept = default;

    // Identifies this level object while the program runs (never stored): a copy is a new
    // level, a moved level stays the same one. Undo uses it to stay with its level.
    std::uint64_t instanceId() const { return instanceId_; }

    std::span<std::uint8_t> bytes() { return data_; }
    std::span<const std::uint8_t> bytes() const { return data_; }
    std::span<std::uint8_t> grid() { return bytes().first(kGridLength); }
    std::span<const std::uint8_t> grid() const { return bytes().first(kGridLength); }

    // Copies the other level's grid over this one's; the header stays.
    void copyGridFrom(const TMap& other);

    // Slots, 0-based column x and row y, layer 0..7. Callers keep them in range.
    std::uint16_t tileIndex(int x, int y, int layer) const;
    std::uint8_t tileRotation(int x, int y, int layer) const;
    std::uint8_t tileEffect(int x, int y, int layer) const;
    void setTileIndex(int x, int y, int layer, std::uint16_t tile);
    void setTileRotation(int x, int y, int layer, std::uint8_t rotation);
    void setTileEffect(int x, int y, int layer, std::uint8_t effect);

    // Number of cells with at least one slot whose tile index is not 0.
    int usedCellCount() const;

    std::string title() const;  // Windows-1252 bytes
    void setTitle(std::string_view title);
    bool layerVisible(int layer) const;
    void setLayerVisible(int layer, bool visible);
    bool showHidden() const;
    void setShowHidden(bool show);
    std::uint16_t background() const;
    void setBackground(std::uint16_t tile);
    std::uint16_t levelId() const;
    void setLevelId(std::uint16_t id);

    // Equal bytes; which object holds them does not matter.
    friend bool operator==(const TMap& a, const TMap& b) { return a.data_ == b.data_; }

private:
    std::vector<std::uint8_t, LevelAllocator<std::uint8_t>> data_;
    std::uint64_t instanceId_;
};

}  // namespace mapcore
