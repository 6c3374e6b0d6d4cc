#pragma once
// The tile grid's rules: how many columns and rows the tiles take, which tile a cell
// shows, and the zoom steps of the cell size.

#include <cstddef>

namespace tilesetdoc {

inline constexpr int kStartCellSize = 96;
inline constexpr int kMinCellSize = 32;
inline constexpr int kMaxCellSize = 224;
inline constexpr int kCellSizeStep = 32;

struct GridLayout {
    int columns = 1;
    int rows = 1;
    friend bool operator==(const GridLayout&, const GridLayout&) = default;
};

// Columns: the grid width div the cell size, at least 1. Rows: enough for every tile, at least 1.
GridLayout layoutGrid(int gridWidth, int cellSize, std::size_t tileCount);

// The tile index a cell shows (row-major); it holds a tile only when below the tile count.
inline std::size_t tileIndexAt(int column, int row, int columns)
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
}

// The backdrop tile is drawn behind every tile only while it designates a tile other than
// the blank one; the index itself is kept when tiles go, so it can come back.
inline bool drawsBackdrop(std::size_t backdropIndex, std::size_t tileCount)
{
    return backdropIndex > 0 && backdropIndex < tileCount;
}

// One zoom step in or out; the size stays when it is at its limit.
int zoomedIn(int cellSize);
int zoomedOut(int cellSize);

}  // namespace tilesetdoc
