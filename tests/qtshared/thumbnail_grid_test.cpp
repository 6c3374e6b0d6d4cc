// The thumbnail grid in both its styles: the palette's (the selection is a tile, picked
// only with the core's consent) and the tile grid's (the selection is a cell, moved by
// the arrow keys, kept on its cell).

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "qtshared/thumbnail_grid.h"

namespace {

const ThumbnailGrid::Style kTileStyle{Qt::white, ThumbnailGrid::Outline::EveryTile, ThumbnailGrid::Selection::Tile, 1};
const ThumbnailGrid::Style kCellStyle{Qt::gray, ThumbnailGrid::Outline::Selected, ThumbnailGrid::Selection::Cell, 2};

std::vector<QImage> tiles(int count)
{
    std::vector<QImage> images;
    for (int i = 0; i < count; ++i) {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(QColor(10 * i, 0, 0));
        images.push_back(image);
    }
    return images;
}

// A frameless grid whose content area is exactly width x height.
void place(ThumbnailGrid& grid, int width, int height)
{
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(width, height);
    grid.show();
    grid.relayout();
}

QPoint centreOf(int column, int row, int cell) { return {column * cell + cell / 2, row * cell + cell / 2}; }

}  // namespace

TEST(ThumbnailGrid, ColumnsGiveWayToTheScrollBar)
{
    ThumbnailGrid grid(kTileStyle, 64);
    grid.setTiles(tiles(10));
    const int bar = grid.verticalScrollBar()->sizeHint().width();  // one pixel short of room for it:
    place(grid, 3 * 64 + bar - 1, 1000);
    EXPECT_EQ(grid.layout(), (tilelib::GridLayout{3, 4}));  // all rows fit: no bar, three columns
    place(grid, 3 * 64 + bar - 1, 200);
    EXPECT_EQ(grid.layout(), (tilelib::GridLayout{2, 5}));  // the bar would cover the third column
}

TEST(ThumbnailGrid, TileSelectionAsksBeforePickingAndFollowsItsTile)
{
    ThumbnailGrid grid(kTileStyle, 32);
    grid.setTiles(tiles(10));
    place(grid, 3 * 32, 1000);
    EXPECT_FALSE(grid.hasSelection());
    std::vector<std::size_t> asked;
    bool consent = false;
    grid.acceptPick = [&](std::size_t tile) {
        asked.push_back(tile);
        return consent;
    };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(2, 1, 32));
    EXPECT_EQ(asked, std::vector<std::size_t>{5});
    EXPECT_FALSE(grid.hasSelection());  // refused

    consent = true;
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, centreOf(2, 1, 32));
    ASSERT_TRUE(grid.hasSelection());
    EXPECT_EQ(grid.selectedIndex(), 5u);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(1, 3, 32));  // the empty cell after tile 9
    EXPECT_EQ(asked.size(), 2u);                                                // is not even offered
    EXPECT_EQ(grid.selectedIndex(), 5u);

    grid.setCellSize(16);  // six columns now: tile 5 moves to the end of the first row, and so does the selection
    EXPECT_EQ(grid.layout().columns, 6);
    EXPECT_EQ(grid.selectedIndex(), 5u);
    QTest::keyClick(&grid, Qt::Key_Right);  // keys scroll, they do not pick
    EXPECT_EQ(grid.selectedIndex(), 5u);
}

TEST(ThumbnailGrid, CellSelectionStaysOnItsCellAndMovesWithTheKeys)
{
    ThumbnailGrid grid(kCellStyle, 32);
    grid.setTiles(tiles(10));
    place(grid, 3 * 32, 1000);
    ASSERT_TRUE(grid.hasSelection());
    EXPECT_EQ(grid.selectedIndex(), 0u);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.selectedIndex(), 4u);
    EXPECT_FALSE(grid.selectCell(1, 3));  // no tile there
    EXPECT_TRUE(grid.selectCell(0, 3));
    EXPECT_EQ(grid.selectedIndex(), 9u);

    grid.setTiles(tiles(4));  // two rows left: the selection comes back inside the grid, on its column
    EXPECT_EQ(grid.layout(), (tilelib::GridLayout{3, 2}));
    EXPECT_EQ(grid.selectedIndex(), 3u);
    grid.setTiles(tiles(10));  // the cell stays, whatever tile it now shows
    EXPECT_EQ(grid.selectedIndex(), 3u);
}
