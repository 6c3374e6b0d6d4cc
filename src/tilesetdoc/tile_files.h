#pragma once
// Turning PNG files into tiles: the tile's name from the file name, the square image, and
// adding a list of files to a tileset the way the Add and Insert commands do.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "tilelib/png_image.h"
#include "tilelib/tileset.h"

namespace tilesetdoc {

// The file name without folder and last extension, in Windows-1252, cut to 128 characters.
std::string tileNameForFile(const std::filesystem::path& file);

// Loads a PNG file and makes it square. Throws tilelib::ImageError naming the file.
tilelib::PngImage loadTileImage(const std::filesystem::path& file);

// Adds each file as a new tile: its ID is the next LastTileId (which is raised), its name
// the file's, every other record field 0. With `insertAt` every file goes to that index, so
// several files end up in reverse order; without it they are appended. `afterEach` is told
// the position of each file done. The first file that cannot be added stops the work with
// an exception (tilelib::ImageError naming the file, or std::length_error when the tileset
// is full); the tiles added before it stay. TileCount is set to the number of tiles.
void addTileFiles(tilelib::Tileset& tileset, std::span<const std::filesystem::path> files,
                  std::optional<std::size_t> insertAt = std::nullopt,
                  const std::function<void(std::size_t)>& afterEach = {});

}  // namespace tilesetdoc
