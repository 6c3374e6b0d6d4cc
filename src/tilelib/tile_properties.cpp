// The fields of a tile's property record at their byte offsets.

#include "tile_properties.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "byte_block.h"

namespace tilelib {

// Keeps a tile's properties as one raw block, with each getter and setter working directly on its
// field's offset. Bytes without an accessor here therefore pass from readFrom to writeTo
// unchanged.
std::int32_t TTileProperties::defaultLayer() const { return i32At(bytes_, kDefaultLayerOffset); }
void TTileProperties::setDefaultLayer(std::int32_t layer) { setI32At(bytes_, kDefaultLayerOffset, layer); }

std::string TTileProperties::tileName() const { return shortStringAt(bytes_, kTileNameOffset, kTileNameCapacity); }
void TTileProperties::setTileName(std::string_view cp1252)
{
    setShortStringAt(bytes_, kTileNameOffset, kTileNameCapacity, cp1252);
}

std::uint16_t TTileProperties::tileId() const { return u16At(bytes_, kTileIdOffset); }
void TTileProperties::setTileId(std::uint16_t id) { setU16At(bytes_, kTileIdOffset, id); }

std::size_t TTileProperties::readFrom(std::istream& in)
{
    // Reading goes to a scratch copy, and only the bytes that arrived replace the record. After a
    // short read of 10 bytes the rest keeps its earlier values, and the returned count tells the
    // caller.
    Bytes incoming = bytes_;
    in.read(reinterpret_cast<char*>(incoming.data()), kSize);
    auto got = static_cast<std::size_t>(in.gcount());
    std::copy_n(incoming.begin(), got, bytes_.begin());
    return got;
}

void TTileProperties::writeTo(std::ostream& out) const
{
    out.write(reinterpret_cast<const char*>(bytes_.data()), kSize);
}

}  // namespace tilelib
