// The fields of the tileset header at their byte offsets.

#include "tileset_header.h"

#include <algorithm>

#include "byte_block.h"

namespace tilelib {

// Gives typed access to header fields that live only in bytes_. Each getter decodes its field from
// the array on every call and each setter writes straight back into it, so there is no second copy
// to keep in step. Bytes that no setter covers stay as they were read.
TilesetHeader TilesetHeader::fresh()
{
    TilesetHeader h;
    std::copy(kSignatureText.begin(), kSignatureText.end(), h.bytes_.begin() + kSignatureOffset);
    // The text is 21 characters long, so the end byte lands at index 21; the rest of the 252 bytes
    // are already zero.
    h.bytes_[kSignatureOffset + kSignatureText.size()] = kSignatureEnd;
    h.setVersion(kCurrentVersion);
    h.setLastTileId(1);
    return h;
}

std::string TilesetHeader::signatureText() const
{
    auto begin = bytes_.begin() + kSignatureOffset;
    // The search stops at the field's end, so a signature with neither end byte nor zero yields
    // all 252 bytes.
    auto end = std::find_if(begin, begin + kSignatureSize, [](std::uint8_t b) { return b == kSignatureEnd || b == 0; });
    return std::string(begin, end);
}

std::int32_t TilesetHeader::version() const { return i32At(bytes_, kVersionOffset); }
void TilesetHeader::setVersion(std::int32_t version) { setI32At(bytes_, kVersionOffset, version); }
std::uint16_t TilesetHeader::tileCount() const { return u16At(bytes_, kTileCountOffset); }
void TilesetHeader::setTileCount(std::uint16_t count) { setU16At(bytes_, kTileCountOffset, count); }
std::uint16_t TilesetHeader::lastTileId() const { return u16At(bytes_, kLastTileIdOffset); }
void TilesetHeader::setLastTileId(std::uint16_t id) { setU16At(bytes_, kLastTileIdOffset, id); }

std::string TilesetHeader::author() const { return shortStringAt(bytes_, kAuthorOffset, kAuthorCapacity); }
void TilesetHeader::setAuthor(std::string_view s) { setShortStringAt(bytes_, kAuthorOffset, kAuthorCapacity, s); }
std::string TilesetHeader::copyright() const { return shortStringAt(bytes_, kCopyrightOffset, kLongTextCapacity); }
void TilesetHeader::setCopyright(std::string_view s)
{
    setShortStringAt(bytes_, kCopyrightOffset, kLongTextCapacity, s);
}
std::string TilesetHeader::website() const { return shortStringAt(bytes_, kWebsiteOffset, kLongTextCapacity); }
void TilesetHeader::setWebsite(std::string_view s) { setShortStringAt(bytes_, kWebsiteOffset, kLongTextCapacity, s); }
std::string TilesetHeader::email() const { return shortStringAt(bytes_, kEMailOffset, kLongTextCapacity); }
void TilesetHeader::setEmail(std::string_view s) { setShortStringAt(bytes_, kEMailOffset, kLongTextCapacity, s); }

}  // namespace tilelib
