#pragma once
// How a grid of tile thumbnails is laid out, the same in the map editor's palette and the
// tileset editor's tile grid: tiles row by row in as many columns as the width holds.

#include <cstddef>
#include <optional>

namespace tilelib {

struct GridLayout {
    int columns = 1;
    int rows = 1;
    friend bool operator==(const GridLayout&, const GridLayout&) = default;
};

// Columns: the width div the cell size, at least 1, and fewer while the vertical scroll
// bar (shown when the rows are taller than `height`) would hide part of the last one.
// Rows: enough for every tile, at least 1.
GridLayout layOutGrid(int width, int height, int scrollBarWidth, int cellSize, std::size_t tileCount);

// The tile index a cell shows (row-major); the cell holds a tile only when it is below the
// tile count.
inline std::size_t cellIndex(int column, int row, int columns)
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
}

// The tile a cell holds; nothing for a cell outside the grid or past the last tile.
std::optional<std::size_t> tileAt(int column, int row, const GridLayout& layout, std::size_t tileCount);

// A backdrop tile is drawn behind every tile only while it designates a tile other than
// the blank one; the index itself is kept when tiles go, so it can come back.
inline bool drawsBackdrop(std::size_t backdropIndex, std::size_t tileCount)
{
    return backdropIndex > 0 && backdropIndex < tileCount;
}

}  // namespace tilelib
