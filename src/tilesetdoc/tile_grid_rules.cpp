// The tile grid's zoom steps.

#include "tilesetdoc/tile_grid_rules.h"

namespace tilesetdoc {

// Zooming in stops once the size passes 196, so the steps are 128, 160, 192, 224.
int zoomedIn(int cellSize) { return cellSize < 196 ? cellSize + kCellSizeStep : cellSize; }

int zoomedOut(int cellSize) { return cellSize > kMinCellSize ? cellSize - kCellSizeStep : cellSize; }

}  // namespace tilesetdoc
