#pragma once
// Zoom steps of the map grid and of the tile palette, and the palette panel's snapping.

namespace mapcore {

// Map grid: 8, 16, 32, 48, 64, 80, 96, 112, 128, 192.
int mapZoomIn(int cellSize);   // next larger size; any size not below it gives 192
int mapZoomOut(int cellSize);  // next smaller size; any size not above it gives 8

// Tile palette: 32, 64, 128, starting at 64.
inline constexpr int kPaletteStartSize = 64;
int paletteZoomIn(int cellSize);   // 32 -> 64, any other -> 128
int paletteZoomOut(int cellSize);  // 128 -> 64, any other -> 32

// The palette panel width a splitter drag snaps to.
int snappedPaletteWidth(int proposedWidth, int cellSize);
// The palette panel's first width: a snapped width of about a seventh of the screen, and
// never less than five columns of the smallest palette cells (32 px).
int startPaletteWidth(int screenWidth, int cellSize);

}  // namespace mapcore
