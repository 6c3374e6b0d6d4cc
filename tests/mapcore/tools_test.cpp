// Drawing, erasing, rotating, the clipboard and undo on the map grid.

#include <gtest/gtest.h>

#include "mapcore/document/level_commands.h"
#include "mapcore/tools/clipboard_undo.h"
#include "mapcore/tools/placement.h"
#include "mapcore/tools/tool_state.h"
#include "scripted_prompts.h"

using namespace mapcore;

namespace {

class Tools : public ::testing::Test {
protected:
    // The queues in prompts are empty at this point, so newMap must get through without asking; a
    // question would throw.
    Tools() { doc.newMap(prompts); }

    // Plays the mouse release over the given cells with the current tool settings. The default
    // traits describe a tile that has a record, default layer 0 and no smart group start.
    Repaint release(const GridSelection& cells, TileTraits traits = {true, 0, false})
    {
        return releaseOnGrid(tools, doc, cells, traits);
    }

    MapDocument doc;
    ScriptedPrompts prompts;
    ToolState tools;
};

// Counts slots, not cells: a cell with tiles on two layers adds 2. A rotation or effect in a slot
// without a tile does not count.
int filledSlots(const TMap& level)
{
    int n = 0;
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y)
            for (int l = 0; l < kLayerCount; ++l) n += level.tileIndex(x, y, l) != 0;
    return n;
}

}  // namespace

TEST(Placement, SliderPositionsAreStoredHalved)
{
    const std::pair<int, int> cases[] = {{45, 22}, {135, 67}, {360, 180}, {0, 0}};
    for (auto [degrees, stored] : cases) {
        TMap level;
        drawTiles(level, {0, 0, 0, 0}, 0, 5, 0, degrees);
        EXPECT_EQ(level.tileRotation(0, 0, 0), stored) << degrees;
    }
}

TEST(Placement, TargetLayerRules)
{
    // A chosen layer wins over the tile's default. The default matters only under Auto Layering,
    // where a missing or out-of-range one falls back to layer 0.
    EXPECT_EQ(targetLayer(3, 7), 3);
    EXPECT_EQ(targetLayer(kAutoLayering, 7), 7);
    EXPECT_EQ(targetLayer(kAutoLayering, std::nullopt), 0);
    EXPECT_EQ(targetLayer(kAutoLayering, 99), 0);  // a damaged record cannot reach past the cell
    EXPECT_EQ(targetLayer(kAutoLayering, -1), 0);
}

TEST_F(Tools, DrawOnLayer4WritesOnlySlot3OfTheSelection)
{
    doc.level().setTileIndex(0, 0, 0, 9);
    tools = {Tool::Draw, 3, 42, 7, 90};
    EXPECT_EQ(release({2, 5, 4, 6}), Repaint::Selection);
    EXPECT_EQ(filledSlots(doc.level()), 6 + 1);
    for (int x = 2; x <= 4; ++x)
        for (int y = 5; y <= 6; ++y) {
            EXPECT_EQ(doc.level().tileIndex(x, y, 3), 42);
            EXPECT_EQ(doc.level().tileEffect(x, y, 3), 7);
            EXPECT_EQ(doc.level().tileRotation(x, y, 3), 45);
        }
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(doc.undoBuffer().tileIndex(2, 5, 3), 0);  // the snapshot is the level before
    EXPECT_EQ(doc.undoBuffer().tileIndex(0, 0, 0), 9);
}

TEST_F(Tools, AutoLayeringUsesTheTilesDefaultLayer)
{
    tools = {Tool::Draw, kAutoLayering, 42, 0, 0};
    release({1, 1, 1, 1}, {true, 7, false});
    EXPECT_EQ(doc.level().tileIndex(1, 1, 7), 42);
    release({2, 2, 2, 2}, {false, 0, false});  // no record: layer 0
    EXPECT_EQ(doc.level().tileIndex(2, 2, 0), 42);
}

TEST_F(Tools, EraserClearsOneLayerOrAll)
{
    for (int l = 0; l < 8; ++l) drawTiles(doc.level(), {0, 0, 1, 1}, l, 10 + l, 3, 90);
    doc.level().bytes()[cellOffset(0, 0) + 33] = 0x77;
    tools = {Tool::Eraser, 1, 0, 0, 0};
    release({0, 0, 0, 0});
    EXPECT_EQ(doc.level().tileIndex(0, 0, 1), 0);
    EXPECT_EQ(doc.level().tileRotation(0, 0, 1), 0);
    EXPECT_EQ(doc.level().tileIndex(0, 0, 2), 12);
    EXPECT_EQ(doc.level().tileRotation(0, 0, 2), 45);
    tools.layerChoice = kAutoLayering;
    release({0, 0, 1, 0});
    // Four cells with eight layers gave 32 filled slots. Erasing all layers of cells (0, 0) and
    // (1, 0) leaves the two cells below them, 2 * 8 = 16.
    EXPECT_EQ(filledSlots(doc.level()), 16);  // the second row of cells keeps its eight
    EXPECT_EQ(doc.level().bytes()[cellOffset(0, 0) + 33], 0x77);
}

TEST_F(Tools, PickingASmartStartWhileErasingChoosesTheSmartTool)
{
    tools = {Tool::Eraser, 8, 0, 23, 0};
    EXPECT_TRUE(pickTile(tools, 16, 40, {true, 2, true}));
    EXPECT_EQ(tools.tool, Tool::Smart);
    EXPECT_EQ(tools.currentEffect, 0);
    EXPECT_EQ(tools.currentTile, 16);
    EXPECT_TRUE(pickTile(tools, 3, 40, {true, 2, false}));
    EXPECT_EQ(tools.tool, Tool::Draw);
    EXPECT_FALSE(pickTile(tools, 40, 40, {}));  // past the last tile
    EXPECT_EQ(tools.currentTile, 3);
}

TEST_F(Tools, SliderRotatesWithoutSnapshotSoUndoTakesItAlong)
{
    tools = {Tool::Draw, 0, 5, 0, 0};
    release({0, 0, 0, 0});  // the last tool action, with its snapshot
    GridSelection block{0, 0, 3, 3};
    EXPECT_EQ(changeAngle(tools, doc, block, 90), Repaint::All);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_EQ(doc.level().tileRotation(x, y, 0), 45);
    doc.setModified(false);
    // The snapshot is older than the tile, and the slider took none of its own, so one undo drops
    // both. Clearing the modified flag does not stop it.
    EXPECT_TRUE(undo(doc));
    EXPECT_EQ(doc.level().tileIndex(0, 0, 0), 0);
    EXPECT_EQ(doc.level().tileRotation(3, 3, 0), 0);

    tools.layerChoice = kAutoLayering;  // then the slider only sets later placements
    EXPECT_EQ(changeAngle(tools, doc, block, 180), Repaint::None);
    EXPECT_EQ(tools.angle, 180);
}

TEST_F(Tools, SmartToolActsAtTheSelectionsTopLeft)
{
    tools = {Tool::Smart, 2, 100, 0, 0};
    release({9, 9, 20, 20}, {true, 5, true});
    // The layer choice of 2 beats the default layer 5 in the traits, and the centre tile is the
    // group's start plus 13.
    EXPECT_EQ(doc.level().tileIndex(9, 9, 2), 113);  // 1-based (10, 10), slot of "Layer 3"
    EXPECT_EQ(filledSlots(doc.level()), 9);
}

TEST_F(Tools, PasteIsClippedAtTheRightAndBottomEdge)
{
    for (int x = 70; x <= 71; ++x)
        for (int y = 0; y <= 1; ++y) doc.level().setTileIndex(x, y, 0, static_cast<std::uint16_t>(x * 10 + y));
    copyRegion(doc, {70, 0, 71, 1}, kAutoLayering);
    // Replacing the level shows that the clipboard holds its own copy of the cells. The region was
    // 700, 701, 710 and 711; at (71, 71) only its top-left cell fits.
    doc.level() = TMap("blank");
    pasteRegion(doc, {71, 71, 71, 71}, kAutoLayering);
    EXPECT_EQ(doc.level().tileIndex(71, 71, 0), 700);
    EXPECT_EQ(filledSlots(doc.level()), 1);
    EXPECT_TRUE(doc.modified());
}

TEST_F(Tools, CutUndoUndo)
{
    drawTiles(doc.level(), {3, 3, 4, 4}, 0, 8, 0, 0);
    drawTiles(doc.level(), {3, 3, 4, 4}, 6, 9, 0, 0);
    cutRegion(doc, {3, 3, 4, 4}, kAutoLayering);
    EXPECT_EQ(filledSlots(doc.level()), 0);
    undo(doc);
    EXPECT_EQ(filledSlots(doc.level()), 8);
    // The second undo brings the cut back, because undo swaps the level with the snapshot: the
    // count goes 8, 0, 8, 0.
    undo(doc);
    EXPECT_EQ(filledSlots(doc.level()), 0);
}

TEST_F(Tools, LayerCopyPastedUnderAutoLayeringCopiesWholeCells)
{
    drawTiles(doc.level(), {0, 0, 0, 0}, 0, 8, 0, 0);
    drawTiles(doc.level(), {0, 0, 0, 0}, 5, 9, 0, 0);
    copyRegion(doc, {0, 0, 0, 0}, 0);
    // The copy named layer 0, yet the layer given at the paste decides what is written. Auto
    // Layering takes the whole cell, so two pasted slots and the two of the source make 4.
    pasteRegion(doc, {10, 10, 14, 14}, kAutoLayering);  // only the top-left cell is used
    EXPECT_EQ(doc.level().tileIndex(10, 10, 0), 8);
    EXPECT_EQ(doc.level().tileIndex(10, 10, 5), 9);
    EXPECT_EQ(filledSlots(doc.level()), 4);

    copyRegion(doc, {0, 0, 0, 0}, 1);  // "Layer 2" pasted on "Layer 5" moves the slot
    drawTiles(doc.level(), {0, 0, 0, 0}, 1, 7, 0, 0);
    // Copied again because the clipboard keeps the cells as they were at the time of the copy,
    // before tile 7 was drawn.
    copyRegion(doc, {0, 0, 0, 0}, 1);
    pasteRegion(doc, {20, 20, 20, 20}, 4);
    EXPECT_EQ(doc.level().tileIndex(20, 20, 4), 7);
    EXPECT_EQ(doc.level().tileIndex(20, 20, 1), 0);
}

TEST_F(Tools, AllLayersRegionPastedOnOneLayerTakesThatLayersSlot)
{
    drawTiles(doc.level(), {0, 0, 0, 0}, 2, 8, 0, 0);
    drawTiles(doc.level(), {0, 0, 0, 0}, 3, 9, 0, 0);
    copyRegion(doc, {0, 0, 0, 0}, kAutoLayering);
    // Slot 3 of the clipboard goes to slot 3 of the map; tile 8, copied from slot 2, is left out.
    pasteRegion(doc, {5, 5, 5, 5}, 3);
    EXPECT_EQ(doc.level().tileIndex(5, 5, 3), 9);
    EXPECT_EQ(doc.level().tileIndex(5, 5, 2), 0);
}

TEST_F(Tools, UndoStaysWithTheLevelItWasTakenFrom)
{
    tools = {Tool::Draw, 0, 5, 0, 0};
    release({0, 0, 0, 0});
    addLevel(doc);  // a fresh level becomes current
    // The snapshot belongs to level 0, so undo refuses here but keeps it, and it works again once
    // that level is current.
    EXPECT_FALSE(undo(doc));
    EXPECT_EQ(filledSlots(doc.level()), 0);
    selectLevel(doc, 0);
    EXPECT_TRUE(undo(doc));
    EXPECT_EQ(filledSlots(doc.level()), 0);

    // One answer for the question New asks about a modified map; with an empty queue the prompt
    // would throw.
    prompts.answers = {appbase::Answer::No};
    doc.newMap(prompts);  // a new map: the old snapshot belongs to no level of it
    EXPECT_FALSE(undo(doc));
}
