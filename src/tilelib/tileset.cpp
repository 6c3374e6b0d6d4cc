// Loading and saving tileset files, and the tile list's edits.

#include "tileset.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "appbase/file_io.h"
#include "png_stream.h"

namespace tilelib {
namespace {

// Turns the bytes of a tileset file into a header and two parallel lists, and back again. load and
// mergeLoad both go through parse, and save goes through writeTo. The image and the record at one
// index make one tile, so every edit must change both lists alike. The edits leave the header's
// count field alone, so it can lag behind tileCount() until save sets it.
std::string loadPrefix(const std::string& name) { return "Cannot load tileset \"" + name + "\": "; }

// The index is zero-based, so the last of 3 tiles is reported as "tile 2 of 3".
std::string tilePrefix(std::size_t index, std::size_t count, std::size_t offset)
{
    return "tile " + std::to_string(index) + " of " + std::to_string(count) + " (at byte " + std::to_string(offset) +
           "): ";
}

// Takes the total after the addition, not the number added: 65535 passes, 65536 throws. Callers
// run it before touching the lists, so a refusal changes nothing.
void checkRoomFor(std::size_t tiles)
{
    if (tiles > Tileset::kMaxTiles)
        throw std::length_error("a tileset holds at most " + std::to_string(Tileset::kMaxTiles) + " tiles");
}

}  // namespace

Tileset Tileset::createNew()
{
    Tileset t;
    t.header_ = TilesetHeader::fresh();
    PngImage blank = PngImage::blank(ColorType::Rgb, kBlankTileSide, kBlankTileSide);
    for (int y = 0; y < kBlankTileSide; ++y) std::ranges::fill(blank.colorRow(y), 0xFF);
    TTileProperties props;
    props.setTileName("Blank");
    // fresh() has set LastTileId to 1, so the blank tile gets ID 1 and the two agree.
    props.setTileId(t.header_.lastTileId());
    t.appendTile(std::move(blank), props);
    // appendTile does not update the header, so the count is set by hand.
    t.header_.setTileCount(1);
    return t;
}

Tileset Tileset::parse(std::span<const std::uint8_t> bytes, const std::string& name)
{
    Tileset t;
    // Must come before the header copy, which reads a full header, and before the unsigned
    // subtraction below, which would wrap on a shorter input.
    if (bytes.size() < TilesetHeader::kSize) {
        throw appbase::FileError(loadPrefix(name) + "the file ends inside the tileset header (" + std::to_string(bytes.size()) +
                        " of " + std::to_string(TilesetHeader::kSize) + " bytes)");
    }
    TilesetHeader::Bytes headerBytes;
    std::copy_n(bytes.begin(), TilesetHeader::kSize, headerBytes.begin());
    t.header_ = TilesetHeader(headerBytes);

    const std::size_t count = t.header_.tileCount();
    // Reserve only what the bytes present could hold: the count field alone is no promise.
    constexpr std::size_t kSmallestTile = 57 + TTileProperties::kSize;  // signature, IHDR, IDAT, IEND, record
    // With 1910 bytes, (1910 - 1116) / 397 gives room for 2 tiles even if the count field says
    // 65535. This limits only the reservation; the loop still expects the full count.
    const std::size_t room = std::min(count, (bytes.size() - TilesetHeader::kSize) / kSmallestTile);
    t.images_.reserve(room);
    t.props_.reserve(room);
    std::size_t pos = TilesetHeader::kSize;
    for (std::size_t i = 0; i < count; ++i) {
        if (pos == bytes.size())
            throw appbase::FileError(loadPrefix(name) + tilePrefix(i, count, pos) + "the file ends before this tile");
        auto rest = bytes.subspan(pos);
        try {
            // The file stores no length for an image, so its end is found from the PNG data
            // itself. pos moves on only after decoding succeeds, so an ImageError is reported at
            // the byte where the image starts.
            std::size_t length = pngDatastreamLength(rest);
            t.images_.push_back(PngImage::decode(rest.first(length)));
            pos += length;
        } catch (const ImageError& e) {
            throw appbase::FileError(loadPrefix(name) + tilePrefix(i, count, pos) + e.what());
        }
        // pos is now past the image, so an error here gives the offset of the record.
        std::size_t left = bytes.size() - pos;
        if (left < TTileProperties::kSize) {
            throw appbase::FileError(loadPrefix(name) + tilePrefix(i, count, pos) + "the file ends inside the tile record (" +
                            std::to_string(left) + " of " + std::to_string(TTileProperties::kSize) + " bytes)");
        }
        TTileProperties::Bytes record;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), TTileProperties::kSize, record.begin());
        t.props_.emplace_back(record);
        pos += TTileProperties::kSize;
    }
    return t;
}

Tileset Tileset::load(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes = appbase::readWholeFile(path);
    return parse(bytes, appbase::displayName(path));
}

void Tileset::mergeLoad(const std::filesystem::path& path)
{
    // Loading into a separate tileset means a damaged file throws before anything here has
    // changed.
    Tileset incoming = load(path);
    try {
        // 65000 present tiles and 600 incoming ones make 65600 and are refused. The error is
        // rethrown as FileError so that it names the file, as load's errors do.
        checkRoomFor(tileCount() + incoming.tileCount());
    } catch (const std::length_error& e) {
        throw appbase::FileError("Cannot merge \"" + appbase::displayName(path) + "\": " + e.what());
    }
    // Both lists get their room before any tile is moved, so running out of memory shows up while
    // they still hold only the old tiles.
    images_.reserve(tileCount() + incoming.tileCount());
    props_.reserve(tileCount() + incoming.tileCount());
    std::ranges::move(incoming.images_, std::back_inserter(images_));
    std::ranges::move(incoming.props_, std::back_inserter(props_));
    header_ = incoming.header_;
}

void Tileset::save(const std::filesystem::path& path)
{
    // Guards the cast to 16 bits below, where 65536 would become 0.
    if (tileCount() > kMaxTiles) {
        throw appbase::FileError("Cannot save \"" + appbase::displayName(path) + "\": a tileset holds at most " +
                        std::to_string(kMaxTiles) + " tiles");
    }
    // Header and records are changed in this copy, so a failed save leaves the members as they
    // were.
    Tileset updated;
    updated.header_ = header_;
    updated.props_ = props_;
    const auto count = static_cast<std::uint16_t>(tileCount());
    updated.header_.setTileCount(count);
    // Three version-1 tiles get IDs 1, 2 and 3, and LastTileId becomes 3. Other versions keep the
    // IDs they have.
    if (updated.header_.version() == TilesetHeader::kVersionWithoutIds) {
        updated.header_.setVersion(TilesetHeader::kCurrentVersion);
        updated.header_.setLastTileId(count);
        for (std::size_t i = 0; i < updated.props_.size(); ++i)
            updated.props_[i].setTileId(static_cast<std::uint16_t>(i + 1));
    }
    // The images are shared for the write, not copied.
    updated.images_.swap(images_);
    // While the write runs images_ is empty and tileCount() is 0, so both the failure path and the
    // normal path must swap the images back.
    try {
        appbase::saveAtomically(path, [&](std::ostream& out) { updated.writeTo(out); });
    } catch (...) {
        images_.swap(updated.images_);
        throw;
    }
    images_.swap(updated.images_);
    header_ = updated.header_;
    props_ = std::move(updated.props_);
}

void Tileset::writeTo(std::ostream& out) const
{
    out.write(reinterpret_cast<const char*>(header_.bytes().data()), TilesetHeader::kSize);
    // Image first, then record: the order parse reads them in.
    for (std::size_t i = 0; i < images_.size(); ++i) {
        images_[i].save(out);
        props_[i].writeTo(out);
    }
}

void Tileset::appendTile(PngImage image, TTileProperties props)
{
    checkRoomFor(tileCount() + 1);
    images_.push_back(std::move(image));
    props_.push_back(props);
}

void Tileset::insertTile(std::size_t index, PngImage image, TTileProperties props)
{
    // An index equal to the count is allowed and appends: with 3 tiles, 0 to 3 are valid here, but
    // only 0 to 2 in removeTile.
    if (index > tileCount()) throw std::out_of_range("tile index " + std::to_string(index) + " out of range");
    checkRoomFor(tileCount() + 1);
    images_.insert(images_.begin() + static_cast<std::ptrdiff_t>(index), std::move(image));
    props_.insert(props_.begin() + static_cast<std::ptrdiff_t>(index), props);
}

void Tileset::removeTile(std::size_t index)
{
    if (index >= tileCount()) throw std::out_of_range("tile index " + std::to_string(index) + " out of range");
    images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(index));
    props_.erase(props_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Tileset::swapTiles(std::size_t a, std::size_t b)
{
    if (a >= tileCount() || b >= tileCount()) throw std::out_of_range("tile index out of range");
    std::swap(images_[a], images_[b]);
    // The whole record moves with its image, so a tile keeps its ID in its new place.
    std::swap(props_[a], props_[b]);
}

void Tileset::clearTiles()
{
    // The blank tile goes too, while the header keeps its old values.
    images_.clear();
    props_.clear();
}

void Tileset::swap(Tileset& other) noexcept
{
    std::swap(header_, other.header_);
    // Swapping the vectors exchanges their storage, so no tile is copied.
    images_.swap(other.images_);
    props_.swap(other.props_);
}

}  // namespace tilelib
