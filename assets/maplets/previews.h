#pragma once
// Pictures for looking at the maplets while drawing them: a random level as Generate
// Random Map would build it, and a sheet of all 81 maplets (positions down, numbers across).

#include <cstdint>
#include <filesystem>

#include "mapcore/maplets/maplet_set.h"
#include "tilelib/tileset.h"

namespace maplets {

void writeLevelPreview(const mapcore::MapletSet& set, const tilelib::Tileset& tileset, std::uint32_t seed,
                       int cellSize, const std::filesystem::path& path);
void writeMapletSheet(const mapcore::MapletSet& set, const tilelib::Tileset& tileset, int cellSize,
                      const std::filesystem::path& path);

}  // namespace maplets
