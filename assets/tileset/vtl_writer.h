#pragma once
// Turns the painted tiles into a tileset file through the tile library, the same way
// the tileset editor adds tiles: a new tileset with its blank tile, then each tile
// appended with the next tile ID.

#include <filesystem>

namespace tilelib {
class Tileset;
}

namespace art {

class TileCatalog;

tilelib::Tileset buildTileset(const TileCatalog& catalog);
void writeTileset(const TileCatalog& catalog, const std::filesystem::path& path);

}  // namespace art
