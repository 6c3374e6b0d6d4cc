// The zoom steps of the map grid and the palette, and the width the palette panel snaps to.

#include "zoom.h"

#include <algorithm>
#include <array>

namespace mapcore {
namespace {
constexpr std::array<int, 10> kMapSizes = {8, 16, 32, 48, 64, 80, 96, 112, 128, 192};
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

namespace {
constexpr int kPaletteMargin = 34;  // the panel's frame and the palette's scroll bar
}

int snappedPaletteWidth(int proposedWidth, int cellSize)
{
    return (proposedWidth / (cellSize + 1)) * (cellSize + 1) + kPaletteMargin;
}

int startPaletteWidth(int screenWidth, int cellSize)
{
    int wanted = std::max(screenWidth / 7, 5 * 32 + kPaletteMargin);
    int width = snappedPaletteWidth(wanted, cellSize);
    return width < wanted ? width + cellSize + 1 : width;
}

}  // namespace mapcore
