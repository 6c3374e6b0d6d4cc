#pragma once
// The tile grid's cell size: where it starts and how it zooms. Columns, rows and the
// backdrop follow the thumbnail grids' common rules (tilelib/grid_layout.h).

namespace tilesetdoc {

inline constexpr int kStartCellSize = 96;
inline constexpr int kMinCellSize = 32;
inline constexpr int kMaxCellSize = 224;
inline constexpr int kCellSizeStep = 32;

// One zoom step in or out; the size stays when it is at its limit.
int zoomedIn(int cellSize);
int zoomedOut(int cellSize);

}  // namespace tilesetdoc
