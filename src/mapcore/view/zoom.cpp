// The zoom steps of the map grid and the palette, and the palette's columns, rows and tile
// under a cell.

#include "zoom.h"

#include <algorithm>
#include <array>

namespace mapcore {
namespace {
constexpr std::array<int, 10> kMapSizes = {8, 16, 32, 48, 64, 80, 96, 112, 128, 192};

int rowsFor(int tileCount, int columns) { return std::max(1, (tileCount + columns - 1) / columns); }
}  // namespace

int mapZoomIn(int cellSize)
{
    for (std::size_t i = 0; i + 1 < kMapSizes.size(); ++i)
        if (kMapSizes[i] == cellSize) return kMapSizes[i + 1];
    return 192;
}

int mapZoomOut(int cellSize)
{
    for (std::size_t i = 1; i < kMapSizes.size(); ++i)
        if (kMapSizes[i] == cellSize) return kMapSizes[i - 1];
    return 8;
}

int paletteZoomIn(int cellSize) { return cellSize == 32 ? 64 : 128; }

int paletteZoomOut(int cellSize) { return cellSize == 128 ? 64 : 32; }

PaletteLayout layOutPalette(int width, int height, int scrollBarWidth, int cellSize, int tileCount)
{
    cellSize = std::max(1, cellSize);
    PaletteLayout layout;
    layout.columns = std::max(1, width / cellSize);
    while (layout.columns > 1) {
        bool scrolls = rowsFor(tileCount, layout.columns) * cellSize > height;
        int visibleWidth = width - (scrolls ? scrollBarWidth : 0);
        if (visibleWidth / cellSize >= layout.columns) break;
        --layout.columns;
    }
    layout.rows = rowsFor(tileCount, layout.columns);
    return layout;
}

int snappedPaletteWidth(int proposedWidth, int cellSize)
{
    return (proposedWidth / (cellSize + 1)) * (cellSize + 1) + 34;
}

int paletteTileAt(int column, int row, int columns, int tileCount)
{
    if (column < 0 || row < 0 || column >= columns) return -1;
    long index = static_cast<long>(row) * columns + column;
    return index < tileCount ? static_cast<int>(index) : -1;
}

}  // namespace mapcore
