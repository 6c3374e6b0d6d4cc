#pragma once
// The manual's pictures, all made from the program's own output: example maps written
// with the map core (rendered afterwards by vellmap-cli render, as a user would), and the
// effect pictures drawn by the compositor from the effect table.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tilelib/tileset.h"

namespace manual {

// Finds the default tileset's tiles by name, so the pictures follow the tileset.
class TileNames {
public:
    explicit TileNames(const tilelib::Tileset& tileset);
    // Throws std::runtime_error naming the tile when the tileset has none of that name.
    std::uint16_t operator()(std::string_view name) const;
    int defaultLayer(std::string_view name) const;

private:
    const tilelib::Tileset& tileset_;
};

// One picture for vellmap-cli render: a level of a map, a region of 1-based columns and
// rows, a cell size.
struct RenderJob {
    std::string map;  // file name in the maps folder
    int level = 0;
    int x1 = 1, y1 = 1, x2 = 72, y2 = 72;
    int cell = 32;
    std::string picture;  // file name in the pictures folder
};

// Writes the example maps into `folder` and returns the pictures to render from them.
std::vector<RenderJob> writeExampleMaps(const tilelib::Tileset& tileset, const std::string& mapletSet,
                                        const std::filesystem::path& folder);

// One line per job: "MAP LEVEL X1,Y1,X2,Y2 CELL PICTURE".
std::string renderList(const std::vector<RenderJob>& jobs);

// Draws a picture of every effect of the effect table (effect_<code>.png) into `folder`.
void drawEffectPictures(const tilelib::Tileset& tileset, const std::filesystem::path& folder);

}  // namespace manual
