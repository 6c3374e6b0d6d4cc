#pragma once
// Pictures for looking at the tileset while working on it: a contact sheet of every
// tile with its index, and small scenes composed the way the map draws cells.

#include <filesystem>
#include <vector>

namespace art {

class TileCatalog;

void writeContactSheet(const TileCatalog& catalog, const std::filesystem::path& path);
void writeTestScenes(const TileCatalog& catalog, const std::filesystem::path& path);
// The given tiles (tileset indexes) side by side, magnified three times.
void writeZoom(const TileCatalog& catalog, const std::vector<int>& indexes, const std::filesystem::path& path);

}  // namespace art
