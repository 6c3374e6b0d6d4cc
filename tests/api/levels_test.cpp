// Levels, layers, the view and the selection as applets see them.

#include "api_fixture.h"

#include "mapcore/maplets/maplet_set.h"

using Lines = std::vector<std::string>;

// Runs short applets through the fixture and checks three things: the lines they write, the errors
// reported against their source lines, and the state left in the document, tools and host. Applets
// count levels and layers from 0 but selection cells from 1. A call with a bad index is reported
// and the applet carries on, so one script can cover valid and invalid calls together.
TEST_F(ApiTest, LevelCommandsWorkLikeTheLevelMenu)
{
    // After two adds there are three levels, with index 2 current. LevelInsert puts ID 4 at index
    // 1 and moves ID 2 to index 2. Deleting it leaves IDs 1, 2, 3 with index 2 (ID 3) current.
    auto r = run(
        "begin\n"
        "  LevelAdd; LevelAdd;\n"           // Level 2, Level 3; the last is current
        "  Writeln(IntToStr(LevelCount) + ' ' + IntToStr(LevelIndex));\n"
        "  LevelSet(1); LevelInsert;\n"     // Level 4 before Level 2
        "  Writeln(IntToStr(LevelIndex) + ' ' + IntToStr(LevelID(1)) + ' ' + IntToStr(LevelID(2)));\n"
        "  LevelDelete;\n"                  // removes Level 4; the last becomes current
        "  Writeln(IntToStr(LevelCount) + ' ' + IntToStr(LevelIndex) + ' ' + IntToStr(LevelID(LevelIndex)));\n"
        "  Writeln(IntToStr(LevelID(LevelCount)));\n"
        "  LevelSet(LevelCount);\n"
        "  LevelSet(-1);\n"
        "end.");
    EXPECT_EQ(r.output, (Lines{"3 2", "1 4 2", "3 2 3", "0"}));
    // With three levels the valid indexes are 0 to 2, so both 3 and -1 are refused. LevelID has
    // its own message and still returns 0, which is why the output ends with "0".
    EXPECT_EQ(r.reports, (Lines{"Invalid Level Index In Line 8: Writeln(IntToStr(LevelID(LevelCount)));",
                                "Index Out Of Range In Line 9: LevelSet(LevelCount);",
                                "Index Out Of Range In Line 10: LevelSet(-1);"}));
    EXPECT_TRUE(prompts.questions.empty());  // LevelDelete never asks
    EXPECT_FALSE(doc().modified());
}

TEST_F(ApiTest, LevelDeleteLeavesTheLastLevel)
{
    // The output "11" is the count 1 followed by the ID 1, with no separator.
    auto r = run("begin LevelDelete; LevelDelete; Writeln(IntToStr(LevelCount) + IntToStr(LevelID(0))); end.");
    EXPECT_EQ(r.output, Lines{"11"});
    EXPECT_TRUE(r.reports.empty());
}

TEST_F(ApiTest, LevelRandomFillsTheCurrentLevelFromTheMapletSet)
{
    // A set whose every maplet holds tile 1 in its first cell's layer 2.
    for (int p = 1; p <= 9; ++p)
        for (int n = 1; n <= 9; ++n) app.mapletSet().maplet(p, n)[mapcore::mapletCellOffset(0, 0) + 8] = 1;
    // The maplets leave this layer empty, so reading 0 here afterwards proves that the fill
    // overwrites old content instead of merging with it.
    doc().level().setTileIndex(5, 5, 0, 3);  // every cell is replaced
    auto r = run("begin LevelAdd; LevelSet(0); LevelRandom; end.");
    EXPECT_TRUE(r.reports.empty());
    // A level is 72 cells wide, so six blocks of 12 cells cover each direction, and their first
    // cells lie at 0, 12, up to 60.
    for (int bx = 0; bx < 6; ++bx)
        for (int by = 0; by < 6; ++by) EXPECT_EQ(doc().levels()[0].tileIndex(12 * bx, 12 * by, 2), 1);
    EXPECT_EQ(doc().levels()[0].tileIndex(5, 5, 0), 0);
    // LevelSet(0) moved away from the added level, which must stay empty.
    EXPECT_EQ(doc().levels()[1].usedCellCount(), 0);
    EXPECT_FALSE(doc().modified());
}

TEST_F(ApiTest, LayerChoiceAndVisibility)
{
    auto r = run(
        "begin\n"
        "  Writeln(IntToStr(LayerIndex));\n"
        "  LayerSet(3); Writeln(IntToStr(LayerIndex));\n"
        "  LayerSet(8); Writeln(IntToStr(LayerIndex));\n"
        "  LayerSet(9);\n"
        "  LayerHide(2);\n"
        "  if not LayerVisible(2) and LayerVisible(1) then Writeln('hidden');\n"
        "  LayerShow(2);\n"
        "  if LayerVisible(2) then Writeln('shown');\n"
        "  LayerHide(8);\n"
        "  LayerShow(-1);\n"
        "  if LayerVisible(8) then Writeln('never');\n"
        "end.");
    // "never" is missing because LayerVisible(8) is reported and yields false. LayerSet accepts 8,
    // while the visibility calls stop at 7.
    EXPECT_EQ(r.output, (Lines{"8", "3", "8", "hidden", "shown"}));
    EXPECT_EQ(r.reports, (Lines{"Index Out Of Range In Line 5: LayerSet(9);", "Index Out Of Range In Line 10: LayerHide(8);",
                                "Index Out Of Range In Line 11: LayerShow(-1);",
                                "Index Out Of Range In Line 12: if LayerVisible(8) then Writeln('never');"}));
    EXPECT_EQ(app.tools().layerChoice, 8);
    // Only the accepted calls, LayerSet(3) and LayerSet(8), notify the host; the refused 9 does
    // not.
    EXPECT_EQ(host.layerChoiceChanges, 2);
}

TEST_F(ApiTest, LayerVisibilityIsTheCurrentLevels)
{
    doc().levels().push_back(mapcore::TMap("Second"));
    auto out = outputOf("begin LevelSet(1); LayerHide(0); LevelSet(0); if LayerVisible(0) then Writeln('yes'); end.");
    EXPECT_EQ(out, Lines{"yes"});
    EXPECT_FALSE(doc().levels()[1].layerVisible(0));
}

TEST_F(ApiTest, ViewAndSelection)
{
    // The corners are zero-based and may come in any order. Sorted they give columns 2 to 10 and
    // rows 4 to 7, which applets see as 3,5,11,8.
    app.selection() = mapcore::GridSelection::spanning(10, 4, 2, 7);
    auto out = outputOf(
        "begin\n"
        "  Writeln(IntToStr(SelectionLeft) + ',' + IntToStr(SelectionTop) + ',' + IntToStr(SelectionRight) + ',' +\n"
        "          IntToStr(SelectionBottom));\n"
        "  ViewZoomMax;\n"
        "  ViewRefresh;\n"
        "end.");
    EXPECT_EQ(out, Lines{"3,5,11,8"});
    EXPECT_EQ(doc().cellSize(), 192);
    // One repaint for the whole run, although it both zooms and refreshes.
    EXPECT_EQ(host.repaints, 1);
    outputOf("begin ViewZoomMin; end.");
    EXPECT_EQ(doc().cellSize(), 8);
    EXPECT_FALSE(doc().modified());  // unlike the View menu's zoom
}

TEST_F(ApiTest, StartUpSelectionIsTheTopLeftCell)
{
    EXPECT_EQ(outputOf("begin Writeln(IntToStr(SelectionLeft + SelectionTop + SelectionRight + SelectionBottom)); end."),
              Lines{"4"});
}
