#pragma once
// Zoom steps of the map grid and of the tile palette, and the palette's layout rules.

namespace mapcore {

// Map grid: 8, 16, 32, 48, 64, 80, 96, 112, 128, 192.
int mapZoomIn(int cellSize);   // next larger size; any size not below it gives 192
int mapZoomOut(int cellSize);  // next smaller size; any size not above it gives 8

// Tile palette: 32, 64, 128.
int paletteZoomIn(int cellSize);   // 32 -> 64, any other -> 128
int paletteZoomOut(int cellSize);  // 128 -> 64, any other -> 32

struct PaletteLayout {
    int columns = 1;
    int rows = 1;
};

// Columns that fit the grid's width, one fewer while the vertical scroll bar (needed when
// the rows do not fit the height) would hide part of the last one; rows to hold every tile.
PaletteLayout layOutPalette(int width, int height, int scrollBarWidth, int cellSize, int tileCount);

// The palette panel width a splitter drag snaps to.
int snappedPaletteWidth(int proposedWidth, int cellSize);

// Tile index a palette cell stands for, or -1 when the cell holds no tile.
int paletteTileAt(int column, int row, int columns, int tileCount);

}  // namespace mapcore
