// A level's byte layout: new levels, titles, slot offsets and stored rotations.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mapcore/model/level.h"

using namespace mapcore;

TEST(Level, NewLevelIsEmptyVisibleAndTitled)
{
    TMap level("Crypt");
    EXPECT_EQ(level.bytes().size(), 176740u);
    auto grid = level.grid();
    EXPECT_TRUE(std::all_of(grid.begin(), grid.end(), [](auto b) { return b == 0; }));
    for (int layer = 0; layer < kLayerCount; ++layer) EXPECT_TRUE(level.layerVisible(layer));
    EXPECT_FALSE(level.showHidden());
    EXPECT_EQ(level.background(), 0);
    EXPECT_EQ(level.levelId(), 0);
    EXPECT_EQ(level.title(), "Crypt");
    EXPECT_EQ(level.usedCellCount(), 0);
}

TEST(Level, TitleIsCutTo64CharactersAndKeepsStaleBytes)
{
    TMap level(std::string(70, 'x'));
    EXPECT_EQ(level.title(), std::string(64, 'x'));
    level.setTitle("ab");
    EXPECT_EQ(level.title(), "ab");
    // The bytes after the new length are left as they were.
    EXPECT_EQ(level.bytes()[level_field::kTitle + 3], 'x');
}

TEST(Level, SlotOffsetsFollowColumnMajorLayout)
{
    TMap level;
    level.setTileIndex(0, 0, 0, 0x0102);  // 1-based cell (1, 1), first bytes of the grid
    EXPECT_EQ(level.bytes()[0], 0x02);
    EXPECT_EQ(level.bytes()[1], 0x01);

    level.setTileIndex(1, 0, 0, 7);  // 1-based (2, 1): one column further
    EXPECT_EQ(level.bytes()[2448], 7);

    level.setTileEffect(71, 71, 7, 0xEE);  // last slot of the last cell
    level.setTileRotation(71, 71, 7, 0xDD);
    EXPECT_EQ(slotOffset(71, 71, 7) + 3, 176255u - 2);  // two reserved bytes close the cell
    EXPECT_EQ(level.bytes()[176252], 0xDD);
    EXPECT_EQ(level.bytes()[176253], 0xEE);
    EXPECT_EQ(cellOffset(71, 71) + kCellLength, kGridLength);

    level.setTileIndex(3, 5, 2, 300);  // indexes are 16 bits wide
    EXPECT_EQ(level.tileIndex(3, 5, 2), 300);
    EXPECT_EQ(level.usedCellCount(), 3);
}

TEST(Level, RotationIsStoredAsHalfTheAngle)
{
    const std::pair<int, int> cases[] = {{0, 0}, {45, 22}, {90, 45}, {359, 179}, {360, 180}};
    for (auto [degrees, stored] : cases) EXPECT_EQ(storedRotation(degrees), stored) << degrees;
}

TEST(Level, CopyGridLeavesTheHeader)
{
    TMap source("Source");
    source.setTileIndex(10, 20, 3, 42);
    source.bytes()[cellOffset(10, 20) + 32] = 0x5A;  // reserved cell bytes travel with the grid
    TMap target("Target");
    target.setBackground(9);
    target.copyGridFrom(source);
    EXPECT_EQ(target.tileIndex(10, 20, 3), 42);
    EXPECT_EQ(target.bytes()[cellOffset(10, 20) + 32], 0x5A);
    EXPECT_EQ(target.title(), "Target");
    EXPECT_EQ(target.background(), 9);
}
