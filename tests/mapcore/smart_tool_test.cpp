// The smart tool's patches, merges with neighbours and behaviour at the map border.

#include <gtest/gtest.h>

#include <map>

#include "mapcore/tools/smart_tool.h"

using namespace mapcore;

namespace {

constexpr int kStart = 100;

// Members written in the working slot, keyed by 1-based (column, row).
std::map<std::pair<int, int>, int> members(const TMap& level, int slot, int start = kStart)
{
    std::map<std::pair<int, int>, int> found;
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y)
            if (int t = level.tileIndex(x, y, slot)) found[{x + 1, y + 1}] = t - start;
    return found;
}

int at(const std::map<std::pair<int, int>, int>& m, int x, int y)
{
    auto it = m.find({x, y});
    return it == m.end() ? -1 : it->second;
}

}  // namespace

TEST(SmartTool, ClickOnAnEmptyLevelLaysTheFullPatch)
{
    TMap level;
    placeSmartGroup(level, 10, 10, {kStart, 0, 5});
    std::map<std::pair<int, int>, int> expected = {
        {{10, 10}, 13}, {{10, 9}, 2}, {{10, 11}, 1}, {{9, 10}, 4}, {{11, 10}, 3},
        {{9, 9}, 8},    {{11, 9}, 5}, {{11, 11}, 6}, {{9, 11}, 7},
    };
    EXPECT_EQ(members(level, 0), expected);
    EXPECT_EQ(level.tileEffect(9, 9, 0), 5);  // every member gets the current effect
}

TEST(SmartTool, SecondClickTwoColumnsRightMergesTheAreas)
{
    TMap level;
    placeSmartGroup(level, 10, 10, {kStart, 0, 0});
    placeSmartGroup(level, 12, 10, {kStart, 0, 0});
    const auto m = members(level, 0);
    EXPECT_EQ(at(m, 11, 10), 13);
    EXPECT_EQ(at(m, 12, 10), 13);
    EXPECT_EQ(at(m, 10, 10), 13);
    EXPECT_EQ(at(m, 11, 9), 2);   // the edge above joins across
    EXPECT_EQ(at(m, 11, 11), 1);  // and below
}

TEST(SmartTool, CornerClickSkipsWritesAndReadsBeyondTheBorderAsFull)
{
    TMap level;
    placeSmartGroup(level, 1, 1, {kStart, 0, 0});
    const auto m = members(level, 0);
    std::map<std::pair<int, int>, int> expected = {{{1, 1}, 13}, {{2, 1}, 3}, {{1, 2}, 1}, {{2, 2}, 6}};
    EXPECT_EQ(m, expected);
}

TEST(SmartTool, KeepsRotationUsesOnlyTheWorkingSlotAndWideIndexes)
{
    TMap level;
    level.setTileRotation(9, 9, 2, 45);    // (10, 10) in 1-based terms
    level.setTileIndex(10, 9, 0, 300 + 13);  // a full tile on another layer is ignored
    placeSmartGroup(level, 10, 10, {300, 2, 0});
    EXPECT_EQ(level.tileIndex(9, 9, 2), 313);
    EXPECT_EQ(level.tileRotation(9, 9, 2), 45);
    EXPECT_EQ(level.tileIndex(10, 9, 2), 303);  // plain right edge: layer 1's tile did not count
    EXPECT_EQ(level.tileIndex(10, 9, 0), 313);
    for (int layer : {0, 1, 3, 4, 5, 6, 7}) EXPECT_EQ(level.tileIndex(9, 9, layer), 0);
}

TEST(SmartTool, DiagonalNeighbourIsRewrittenThenUpgraded)
{
    // A patch one cell down and right of an earlier one: the old centre is first set to an
    // outer corner, then raised back to full by the two sides next to it.
    TMap level;
    placeSmartGroup(level, 10, 10, {kStart, 0, 0});
    placeSmartGroup(level, 11, 11, {kStart, 0, 0});
    const auto m = members(level, 0);
    EXPECT_EQ(at(m, 11, 11), 13);
    EXPECT_EQ(at(m, 11, 10), 12);  // above holds an outer corner (SW only)
    EXPECT_EQ(at(m, 10, 11), 9);   // left holds an outer corner (NE only)
    EXPECT_EQ(at(m, 10, 10), 13);
    EXPECT_EQ(at(m, 12, 10), 5);
    EXPECT_EQ(at(m, 10, 12), 7);
}
