// Painting tiles into a maplet and composing a maplet cell for the maplet editor's grid.

#include "maplet_editing.h"

#include <algorithm>

#include "mapcore/tools/placement.h"
#include "tilelib/byte_block.h"

namespace mapcore {

// Works on the raw bytes of one maplet, found through mapletCellOffset: painting writes tile
// numbers into the layer slots of the selected cells, and composing reads the same slots back to
// draw a single cell. Neither keeps state between calls.
void paintMaplet(std::span<std::uint8_t> maplet, const GridSelection& cells, int tile, int layerChoice,
                 const TileTraits& traits)
{
    // A layerChoice outside 0..7 stands for Auto-Layering. Tile 0 erases only there; with a chosen
    // layer it just zeroes that slot's tile number.
    const bool erase = tile == 0 && (layerChoice < 0 || layerChoice >= kLayerCount);
    const int layer = targetLayer(layerChoice, traits.exists ? std::optional<int>(traits.defaultLayer) : std::nullopt);
    // A selection may reach past the maplet: columns -2..3 paint 0..3, and one wholly outside
    // paints nothing.
    for (int c = std::max(cells.left, 0); c <= std::min(cells.right, kMapletSide - 1); ++c) {
        for (int r = std::max(cells.top, 0); r <= std::min(cells.bottom, kMapletSide - 1); ++r) {
            auto cell = maplet.subspan(mapletCellOffset(c, r), kCellLength);
            if (erase)
                std::fill_n(cell.begin(), kLayerCount * kSlotLength, 0);
            else
                tilelib::setU16At(cell, static_cast<std::size_t>(layer) * kSlotLength, static_cast<std::uint16_t>(tile));
        }
    }
}

tilelib::RgbSurface composeMapletCell(std::span<const std::uint8_t> maplet, int c, int r, const tilelib::Tileset& tiles,
                                      int size)
{
    tilelib::RgbSurface image(size, size, tilelib::kWhite);
    auto cell = maplet.subspan(mapletCellOffset(c, r), kCellLength);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        std::size_t tile = tilelib::u16At(cell, static_cast<std::size_t>(layer) * kSlotLength);
        // Tile 0 is an empty slot; numbers the tileset lacks are skipped, so lower layers stay
        // visible.
        if (tile != 0 && tile < tiles.tileCount()) image.drawImage(tiles.image(tile), {0, 0, size, size});
    }
    return image;
}

}  // namespace mapcore
