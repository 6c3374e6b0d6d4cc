// The map header's fields at their byte offsets, and the header of a new map.

#include "map_header.h"

#include <algorithm>

#include "tilelib/byte_block.h"

namespace mapcore {

using namespace map_header_field;

// Fields are read and written in place at fixed offsets in data_, so nothing is decoded ahead of
// time and a header read from a file keeps the bytes no field covers. A new header starts all zero
// and is filled through the same setters that callers use. Both arguments are narrowed to their
// fields, so levelCount must fit 16 bits and cellSize 8.
MapHeader MapHeader::forNewMap(int levelCount, int cellSize)
{
    MapHeader h;
    std::copy(kMapSignature.begin(), kMapSignature.end(), h.data_.begin() + kSignature);
    tilelib::setI32At(h.data_, kVersion, kMapVersion);
    for (int layer = 0; layer < 8; ++layer) h.setLayerName(layer, "Layer " + std::to_string(layer + 1));
    h.setLastLevelId(1);
    h.setLevelCount(static_cast<std::uint16_t>(levelCount));
    h.setCellSize(static_cast<std::uint8_t>(cellSize));
    return h;
}

std::string MapHeader::signatureText() const
{
    auto begin = data_.begin() + kSignature;
    auto end = begin + kSignatureLength;
    // With neither byte present the text is all 252 bytes long.
    auto stop = std::find_if(begin, end, [](std::uint8_t b) { return b == 0x1A || b == 0; });
    return std::string(begin, stop);
}

std::int32_t MapHeader::version() const { return tilelib::i32At(data_, kVersion); }

std::uint16_t MapHeader::levelCount() const { return tilelib::u16At(data_, kLevelCount); }

void MapHeader::setLevelCount(std::uint16_t count) { tilelib::setU16At(data_, kLevelCount, count); }

std::uint8_t MapHeader::cellSize() const { return data_[kCellSize]; }

void MapHeader::setCellSize(std::uint8_t size) { data_[kCellSize] = size; }

std::string MapHeader::layerName(int layer) const
{
    // Layers run from 0 to 7. Slots are 33 bytes apart, so layer 2 starts at 259 + 2 * 33 = 325.
    return tilelib::shortStringAt(data_, kLayerNames + layer * kLayerNameStride, kLayerNameCapacity);
}

void MapHeader::setLayerName(int layer, std::string_view name)
{
    tilelib::setShortStringAt(data_, kLayerNames + layer * kLayerNameStride, kLayerNameCapacity, name);
}

std::uint16_t MapHeader::lastLevelId() const { return tilelib::u16At(data_, kLastLevelId); }

void MapHeader::setLastLevelId(std::uint16_t id) { tilelib::setU16At(data_, kLastLevelId, id); }

}  // namespace mapcore
