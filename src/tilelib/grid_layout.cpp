// The thumbnail grids' layout rule.

#include "tilelib/grid_layout.h"

#include <algorithm>

namespace tilelib {

namespace {

int rowsFor(std::size_t tileCount, int columns)
{
    // Rounds up and never gives 0: 10 tiles in 4 columns need 2 + 1 = 3 rows. `columns` must be at
    // least 1, as it is the divisor.
    const auto c = static_cast<std::size_t>(columns);
    return static_cast<int>(std::max<std::size_t>(1, tileCount / c + (tileCount % c > 0 ? 1 : 0)));
}

}  // namespace

GridLayout layOutGrid(int width, int height, int scrollBarWidth, int cellSize, std::size_t tileCount)
{
    cellSize = std::max(1, cellSize);
    GridLayout layout;
    layout.columns = std::max(1, width / cellSize);
    // Losing a column can add rows, so the scroll bar is judged afresh each time. Width 100, cell
    // 32, bar 17, height 64, 7 tiles: 3 columns need 3 rows (96 > 64), but only 83 / 32 = 2 fit,
    // so 2 remain.
    while (layout.columns > 1) {
        const bool scrolls = static_cast<long long>(rowsFor(tileCount, layout.columns)) * cellSize > height;
        const int visibleWidth = width - (scrolls ? scrollBarWidth : 0);
        if (visibleWidth / cellSize >= layout.columns) break;
        --layout.columns;
    }
    layout.rows = rowsFor(tileCount, layout.columns);
    return layout;
}

std::optional<std::size_t> tileAt(int column, int row, const GridLayout& layout, std::size_t tileCount)
{
    if (column < 0 || row < 0 || column >= layout.columns || row >= layout.rows) return std::nullopt;
    const std::size_t index = cellIndex(column, row, layout.columns);
    // The last row may be only partly filled, so a cell inside the grid can still hold no tile.
    if (index >= tileCount) return std::nullopt;
    return index;
}

}  // namespace tilelib
