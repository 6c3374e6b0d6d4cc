// Reads and writes the cells and header fields of a level at their byte offsets.

#include "level.h"

#include <algorithm>
#include <atomic>

#include "tilelib/byte_block.h"

namespace mapcore {

using namespace level_field;

namespace {
// Keeps a level as one block of file bytes plus an id that exists only in memory. The getters and
// setters turn coordinates or header fields into offsets in that block and do not check ranges.
// Ids come from a shared atomic counter starting at 1, so levels created on different threads
// still differ; construction and copying take a new id, while copy assignment keeps the target's.
std::uint64_t nextInstanceId()
{
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

TMap::TMap(std::string_view title)
    : data_(kLevelDataLength),  // the allocator hands out zeroed blocks
      instanceId_(nextInstanceId())
{
    // In a zeroed block every layer would count as hidden.
    for (int layer = 0; layer < kLayerCount; ++layer) setLayerVisible(layer, true);
    setTitle(title);
}

TMap::TMap(const TMap& other) : data_(other.data_), instanceId_(nextInstanceId()) {}

TMap& TMap::operator=(const TMap& other)
{
    data_ = other.data_;  // the bytes change; the object stays the same level
    return *this;
}

void TMap::copyGridFrom(const TMap& other)
{
    // The grid comes first in the data, so stopping at kGridLength spares the title, flags and
    // other header fields.
    std::copy_n(other.data_.begin(), kGridLength, data_.begin());
}

std::uint16_t TMap::tileIndex(int x, int y, int layer) const { return tilelib::u16At(data_, slotOffset(x, y, layer)); }

// A slot holds the tile number in its first two bytes, then rotation and effect. The rotation is
// returned as stored, in half degrees: 45 for 90 degrees.
std::uint8_t TMap::tileRotation(int x, int y, int layer) const { return data_[slotOffset(x, y, layer) + 2]; }

std::uint8_t TMap::tileEffect(int x, int y, int layer) const { return data_[slotOffset(x, y, layer) + 3]; }

void TMap::setTileIndex(int x, int y, int layer, std::uint16_t tile)
{
    tilelib::setU16At(data_, slotOffset(x, y, layer), tile);
}

void TMap::setTileRotation(int x, int y, int layer, std::uint8_t rotation)
{
    data_[slotOffset(x, y, layer) + 2] = rotation;
}

void TMap::setTileEffect(int x, int y, int layer, std::uint8_t effect) { data_[slotOffset(x, y, layer) + 3] = effect; }

int TMap::usedCellCount() const
{
    int used = 0;
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            for (int layer = 0; layer < kLayerCount; ++layer) {
                // The first filled slot settles the cell, so it counts once however many layers it
                // uses; rotation or effect alone does not count.
                if (tileIndex(x, y, layer) != 0) {
                    ++used;
                    break;
                }
            }
        }
    }
    return used;
}

std::string TMap::title() const { return tilelib::shortStringAt(data_, kTitle, kTitleCapacity); }

void TMap::setTitle(std::string_view title) { tilelib::setShortStringAt(data_, kTitle, kTitleCapacity, title); }

// The layer must be 0..7: the flags end just before kShowHidden, which index 8 would reach.
bool TMap::layerVisible(int layer) const { return data_[kLayerVisible + layer] != 0; }

void TMap::setLayerVisible(int layer, bool visible) { data_[kLayerVisible + layer] = visible ? 1 : 0; }

bool TMap::showHidden() const { return data_[kShowHidden] != 0; }

void TMap::setShowHidden(bool show) { data_[kShowHidden] = show ? 1 : 0; }

std::uint16_t TMap::background() const { return tilelib::u16At(data_, kBackground); }

void TMap::setBackground(std::uint16_t tile) { tilelib::setU16At(data_, kBackground, tile); }

std::uint16_t TMap::levelId() const { return tilelib::u16At(data_, kLevelId); }

void TMap::setLevelId(std::uint16_t id) { tilelib::setU16At(data_, kLevelId, id); }

}  // namespace mapcore
