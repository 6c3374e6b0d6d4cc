// The thumbnail grids' common rules: columns from the width (allowing for the scroll bar),
// rows from the tile count, which tile a cell holds, and when the backdrop shows.

#include <gtest/gtest.h>

#include "tilelib/grid_layout.h"

using namespace tilelib;

TEST(GridLayout, ColumnsFromWidthRowsFromTiles)
{
    struct Case {
        int width, height, scrollBar, cell;
        std::size_t tiles;
        GridLayout expected;
    };
    const Case cases[] = {
        // Everything fits the height: the width alone decides.
        {600, 1000, 17, 96, 13, {6, 3}},  // the last row: one tile and five empty cells
        {600, 1000, 17, 96, 12, {6, 2}},
        {600, 1000, 17, 96, 1, {6, 1}},
        {600, 1000, 17, 96, 0, {6, 1}},
        {50, 1000, 17, 96, 5, {1, 5}},  // narrower than one cell: still one column
        {0, 1000, 17, 32, 2, {1, 2}},
        {624, 1000, 17, 224, 7, {2, 4}},
        {200, 1000, 17, 64, 10, {3, 4}},  // 10 tiles in 3 columns: the last row holds one
        // The rows need the scroll bar: a column it would cover goes.
        {200, 100, 17, 64, 10, {2, 5}},
        {600, 200, 17, 96, 13, {6, 3}},   // 600 - 17 still holds six
        {576, 200, 17, 96, 13, {5, 3}},   // 576 - 17 holds five
        {20, 100, 17, 64, 0, {1, 1}},
        {10, 10, 17, 64, 50, {1, 50}},    // the bar wider than the grid: still one column
    };
    for (const auto& c : cases)
        EXPECT_EQ(layOutGrid(c.width, c.height, c.scrollBar, c.cell, c.tiles), c.expected)
            << c.width << "x" << c.height << "/" << c.cell << "/" << c.tiles;
}

TEST(GridLayout, CellsHoldTilesRowByRow)
{
    const GridLayout layout{3, 4};  // 10 tiles
    EXPECT_EQ(tileAt(0, 3, layout, 10), 9u);
    EXPECT_EQ(tileAt(2, 1, layout, 10), 5u);
    EXPECT_EQ(tileAt(1, 3, layout, 10), std::nullopt);  // the empty cell after the last tile
    EXPECT_EQ(tileAt(3, 0, layout, 10), std::nullopt);  // beyond the columns
    EXPECT_EQ(tileAt(0, 4, layout, 100), std::nullopt);
    EXPECT_EQ(tileAt(-1, 0, layout, 10), std::nullopt);
    EXPECT_EQ(cellIndex(2, 2, 6), 14u);
}

TEST(GridLayout, BackdropOnlyWhileItDesignatesANonBlankTile)
{
    EXPECT_FALSE(drawsBackdrop(0, 10));  // the blank tile never serves as backdrop
    EXPECT_TRUE(drawsBackdrop(5, 10));
    EXPECT_FALSE(drawsBackdrop(5, 5));   // tiles removed: no backdrop, the index is kept
    EXPECT_TRUE(drawsBackdrop(5, 6));    // and comes back when tiles are added again
}
