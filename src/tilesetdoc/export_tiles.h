#pragma once
// Writing every tile of a tileset as a PNG file named after the tile, inside one folder.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tilelib/tileset.h"

namespace tilesetdoc {

// The file a tile with this name (Windows-1252) is exported to: folder / name + ".png".
// Tile names are free text, so the name can never lead out of the folder: path separators
// ('/' and '\') and NUL bytes become '_'. The result always lies directly inside `folder`.
std::filesystem::path exportFileName(const std::filesystem::path& folder, const std::string& tileName);

// Writes each tile's image, the blank tile included, from index 0 upwards, replacing files
// of the same name (so of two equal names the higher index wins). `beforeEach` is told the
// index of each tile before it is written. Throws appbase::FileError on the first file
// that cannot be written. Returns the files written, in tile order.
std::vector<std::filesystem::path> exportTiles(const tilelib::Tileset& tileset, const std::filesystem::path& folder,
                                               const std::function<void(std::size_t)>& beforeEach = {});

}  // namespace tilesetdoc
