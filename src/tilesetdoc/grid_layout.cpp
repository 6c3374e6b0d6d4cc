// The tile grid's columns, rows, tile under a cell and zoom steps.

#include "grid_layout.h"

#include <algorithm>

namespace tilesetdoc {

GridLayout layoutGrid(int gridWidth, int cellSize, std::size_t tileCount)
{
    GridLayout layout;
    layout.columns = std::max(1, cellSize > 0 ? gridWidth / cellSize : 1);
    const auto columns = static_cast<std::size_t>(layout.columns);
    const std::size_t rows = tileCount / columns + (tileCount % columns > 0 ? 1 : 0);
    layout.rows = static_cast<int>(std::max<std::size_t>(rows, 1));
    return layout;
}

// Zooming in stops once the size passes 196, so the steps are 128, 160, 192, 224.
int zoomedIn(int cellSize) { return cellSize < 196 ? cellSize + kCellSizeStep : cellSize; }

int zoomedOut(int cellSize) { return cellSize > kMinCellSize ? cellSize - kCellSizeStep : cellSize; }

}  // namespace tilesetdoc
