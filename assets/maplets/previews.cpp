// Writes the preview pictures of the default maplets: a random level and the sheet of all 81
// maplets.

#include "previews.h"

#include <algorithm>

#include "mapcore/maplets/random_map.h"
#include "mapcore/output/image_writer.h"
#include "mapcore/render/cell_renderer.h"

namespace maplets {

namespace {

mapcore::TMap levelForPreview()
{
    mapcore::TMap level("Preview");
    level.setShowHidden(true);  // the game master's view, markers included
    return level;
}

}  // namespace

void writeLevelPreview(const mapcore::MapletSet& set, const tilelib::Tileset& tileset, std::uint32_t seed,
                       int cellSize, const std::filesystem::path& path)
{
    mapcore::RandomSource random;
    random.seed(seed);
    mapcore::TMap level = levelForPreview();
    // The layout draws from the random source, so the seed has to be set before this.
    mapcore::applyLayout(level, set, mapcore::randomLayout(random));
    mapcore::CellRenderer renderer;
    renderer.setTileset(&tileset);
    auto picture = renderer.renderRegion(level, 0, 0, mapcore::kMapSize - 1, mapcore::kMapSize - 1, cellSize);
    mapcore::writeImage(picture, path, mapcore::ImageFormat::Png);
}

void writeMapletSheet(const mapcore::MapletSet& set, const tilelib::Tileset& tileset, int cellSize,
                      const std::filesystem::path& path)
{
    constexpr int side = mapcore::kMapletSide;
    const int gap = cellSize;
    // The gap follows the cell size. With 16-pixel cells a step is 12 * 16 + 16 = 208 pixels, and
    // the sheet is 9 * 208 + 16 = 1888 pixels square; the extra gap closes the right and lower
    // edges.
    const int step = side * cellSize + gap;
    tilelib::RgbSurface sheet(9 * step + gap, 9 * step + gap, tilelib::Rgb{96, 96, 96});
    mapcore::CellRenderer renderer;
    renderer.setTileset(&tileset);
    // One level serves for all the maplets: each is copied over the same upper left block,
    // replacing the one before it.
    mapcore::TMap level = levelForPreview();
    for (int position = 1; position <= 9; ++position)
        for (int number = 1; number <= 9; ++number) {
            auto maplet = set.maplet(position, number);
            auto grid = level.grid();
            // Copied column by column, because a column of the map is longer than one of the
            // maplet and the next one starts further on in the grid.
            for (int c = 0; c < side; ++c)
                std::copy_n(maplet.begin() + mapcore::mapletCellOffset(c, 0), mapcore::kMapletColumnLength,
                            grid.begin() + mapcore::cellOffset(c, 0));
            auto picture = renderer.renderRegion(level, 0, 0, side - 1, side - 1, cellSize);
            // Position 2, number 3 goes to x = 16 + 2 * 208 = 432 and y = 16 + 208 = 224 with
            // 16-pixel cells.
            sheet.copyFrom(picture, gap + (number - 1) * step, gap + (position - 1) * step);
        }
    mapcore::writeImage(sheet, path, mapcore::ImageFormat::Png);
}

}  // namespace maplets
