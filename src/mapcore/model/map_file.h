#pragma once
// Reading and writing `.map` files: the 1180-byte header, then each level's 176740 bytes.

#include <filesystem>
#include <vector>

#include "level.h"
#include "map_header.h"

namespace mapcore {

struct MapContents {
    MapHeader header;
    std::vector<TMap> levels;
};

// Reads a whole map into new objects. Throws appbase::FileError, naming the file and the
// problem, when the file cannot be read, is not a map, is cut short or declares no level.
// Only read access is needed.
MapContents readMapFile(const std::filesystem::path& path);

// Writes header and levels through a temporary file renamed over `path`. The header is
// written as given: callers set its level count and cell size first. Throws
// appbase::FileError when the file cannot be written; an existing file is then untouched.
void writeMapFile(const std::filesystem::path& path, const MapHeader& header, const std::vector<TMap>& levels);

}  // namespace mapcore
