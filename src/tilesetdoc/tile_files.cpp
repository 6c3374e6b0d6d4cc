// Turns PNG files into named square tiles and appends or inserts them into a tileset.

#include "tile_files.h"

#include <algorithm>
#include <stdexcept>

#include "square_image.h"
#include "tilelib/cp1252.h"
#include "appbase/file_io.h"

namespace tilesetdoc {

using tilelib::Tileset;
using tilelib::TTileProperties;

std::string tileNameForFile(const std::filesystem::path& file)
{
    std::string name = tilelib::utf8ToCp1252(file.stem().string());
    if (name.size() > TTileProperties::kTileNameCapacity) name.resize(TTileProperties::kTileNameCapacity);
    return name;
}

tilelib::PngImage loadTileImage(const std::filesystem::path& file)
{
    tilelib::PngImage loaded = tilelib::PngImage::loadFile(file);  // its errors name the file
    try {
        return makeSquare(std::move(loaded));
    } catch (const tilelib::ImageError& e) {
        throw tilelib::ImageError("Cannot add \"" + appbase::displayName(file) + "\": " + e.what());
    }
}

namespace {

// Sets TileCount from the tile list however the work ends.
struct CountUpdate {
    Tileset& tileset;
    ~CountUpdate()
    {
        const auto count = std::min<std::size_t>(tileset.tileCount(), Tileset::kMaxTiles);
        tileset.header().setTileCount(static_cast<std::uint16_t>(count));
    }
};

}  // namespace

void addTileFiles(Tileset& tileset, std::span<const std::filesystem::path> files, std::optional<std::size_t> insertAt,
                  const std::function<void(std::size_t)>& afterEach)
{
    CountUpdate countUpdate{tileset};
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (tileset.tileCount() >= Tileset::kMaxTiles)
            throw std::length_error("Cannot add \"" + appbase::displayName(files[i]) + "\": a tileset holds at most " +
                                    std::to_string(Tileset::kMaxTiles) + " tiles");
        tilelib::PngImage image = loadTileImage(files[i]);
        TTileProperties props;
        // The ID counter is 16 bits wide, like the field it fills.
        const auto id = static_cast<std::uint16_t>(tileset.header().lastTileId() + 1);
        props.setTileId(id);
        props.setTileName(tileNameForFile(files[i]));
        if (insertAt)
            tileset.insertTile(*insertAt, std::move(image), props);
        else
            tileset.appendTile(std::move(image), props);
        tileset.header().setLastTileId(id);
        if (afterEach) afterEach(i);
    }
}

}  // namespace tilesetdoc
