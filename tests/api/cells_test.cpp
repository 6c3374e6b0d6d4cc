// Map and MapSet: value rules, range reports with the executing line, the one cell of the
// view that is repainted, and no modified flag or undo step from an applet's writes.

#include "api_fixture.h"

using Lines = std::vector<std::string>;

// Angles are halved with integer division and doubled on reading, so odd ones lose a degree: 45 is
// stored as 22 and reads back as 44. The range is 0 to 360 inclusive.
TEST_F(ApiTest, RotationIsStoredAsHalfTheAngle)
{
    struct Case {
        const char* value;
        int readBack;
    };
    // Each applet first sets 90, so a rejected value shows as 90 read back: 361 and -1 leave the
    // earlier angle in place.
    const Case cases[] = {{"0", 0}, {"45", 44}, {"90", 90}, {"359", 358}, {"360", 360}, {"361", 90}, {"-1", 90}};
    for (const auto& c : cases) {
        auto r = run(std::string("begin\n"
                                 "  MapSet(1, 1, 0, 0, TileRotation, 90);\n"
                                 "  MapSet(1, 1, 0, 0, TileRotation, ") +
                     c.value + ");\n  Writeln(IntToStr(Map(1, 1, 0, 0, TileRotation)));\nend.");
        ASSERT_EQ(r.outcome, mapcore::RunOutcome::Completed) << c.value;
        EXPECT_EQ(r.output, Lines{std::to_string(c.readBack)}) << c.value;
        EXPECT_TRUE(r.reports.empty()) << c.value;  // out-of-range angles are ignored silently
    }
    // The last case was the ignored -1, so the cell still holds the raw value 45, half of 90.
    // Applets count columns and rows from 1, the document from 0.
    EXPECT_EQ(doc().level().tileRotation(0, 0, 0), 45);
}

// Valid indexes run from 0 to Tilecount - 1, here 0 to 5. The values 6 and -1 are each reported
// and leave the 5 written before them, and the applet goes on after a report.
TEST_F(ApiTest, TileIndexMustBeATileOfTheTileset)
{
    auto r = run(
        "begin\n"
        "  MapSet(1, 1, 0, 0, TileIndex, Tilecount - 1);\n"
        "  MapSet(1, 1, 0, 0, TileIndex, Tilecount);\n"
        "  MapSet(1, 1, 0, 0, TileIndex, -1);\n"
        "  MapSet(1, 2, 0, 0, TileRotation, 90);\n"
        "  Writeln(IntToStr(Map(1, 1, 0, 0, TileIndex)));\n"
        "end.");
    EXPECT_EQ(r.output, Lines{std::to_string(kTiles - 1)});
    EXPECT_EQ(r.reports, (Lines{"Index Out Of Range In Line 3: MapSet(1, 1, 0, 0, TileIndex, Tilecount);",
                                "Index Out Of Range In Line 4: MapSet(1, 1, 0, 0, TileIndex, -1);"}));
    // Applet column 1, row 2 is column 0, row 1 here, which also shows that columns come first in
    // both.
    EXPECT_EQ(doc().level().tileRotation(0, 1, 0), 45);
}

// Values outside 0 to 255 are dropped without a report: 256 and -3 leave the 255 in place, and
// outputOf() would fail the test on any report.
TEST_F(ApiTest, EffectsTakeAnyByte)
{
    auto out = outputOf(
        "begin\n"
        "  MapSet(3, 4, 0, 7, TileEffect, EffectMaskUpperTSection);\n"
        "  Writeln(IntToStr(Map(3, 4, 0, 7, TileEffect)));\n"
        "  MapSet(3, 4, 0, 7, TileEffect, 255);\n"
        "  MapSet(3, 4, 0, 7, TileEffect, 256);\n"
        "  MapSet(3, 4, 0, 7, TileEffect, -3);\n"
        "  Writeln(IntToStr(Map(3, 4, 0, 7, TileEffect)));\n"
        "end.");
    EXPECT_EQ(out, (Lines{"26", "255"}));
}

// Columns and rows run from 1 to 72, layers from 0 to 7, and levels from 0 to LevelCount - 1. A
// bad read gives 0, so `v` stays 0 through six of them.
TEST_F(ApiTest, CoordinatesOutOfRangeAreReportedAndGiveZero)
{
    // Marks the very last cell and layer, so that the valid read at the upper limits gives 9 and
    // not a 0 that could pass for a failed read.
    doc().levels()[0].setTileEffect(71, 71, 7, 9);
    auto r = run(
        "var v: Integer;\n"
        "begin\n"
        "  v := Map(0,1,0,0,TileIndex);\n"
        "  v := v + Map(1,1,0,8,TileIndex);\n"
        "  v := v + Map(1,73,0,0,TileIndex);\n"
        "  v := v + Map(1,1,1,0,TileIndex);\n"
        "  v := v + Map(1,1,-1,0,TileIndex);\n"
        "  v := v + Map(1,1,0,0,TileAll);\n"
        "  Writeln(IntToStr(v) + ' ' + IntToStr(Map(72,72,LevelCount-1,7,TileEffect)));\n"
        "    MapSet(0,5,0,0,TileIndex,3);   \n"
        "  MapSet(1,1,0,0,TileAll,0);\n"
        "end.");
    EXPECT_EQ(r.output, Lines{"0 9"});
    ASSERT_EQ(r.reports.size(), 8u);
    EXPECT_EQ(r.reports[0], "Index Out Of Range In Line 3: v := Map(0,1,0,0,TileIndex);");
    EXPECT_EQ(r.reports[5], "Index Out Of Range In Line 8: v := v + Map(1,1,0,0,TileAll);");
    // The spaces around the statement in the source are trimmed in the report.
    EXPECT_EQ(r.reports[6], "Index Out Of Range In Line 10: MapSet(0,5,0,0,TileIndex,3);");
    // TileAll is meant for LevelClr; as a field of a single cell it counts as out of range for
    // both Map and MapSet.
    EXPECT_EQ(r.reports[7], "Index Out Of Range In Line 11: MapSet(1,1,0,0,TileAll,0);");
}

TEST_F(ApiTest, ReportsNameTheLineInsideARoutineAndKeepItsSpelling)
{
    auto r = run(
        "procedure Paint(x: Integer);\n"
        "begin\n"
        "\tmapSET(x, 1, 0, 0, tileindex, 1); { inside }\n"
        "end;\n"
        "\n"
        "begin\n"
        "  Paint(5);\n"
        "  Paint(99);\n"
        "end.");
    EXPECT_EQ(r.reports, Lines{"Index Out Of Range In Line 3: mapSET(x, 1, 0, 0, tileindex, 1); { inside }"});
    // Paint(5) was in range and took effect: column 5 is column 4 here.
    EXPECT_EQ(doc().level().tileIndex(4, 0, 0), 1);
}

// A cell is reported as changed when its coordinates are valid, even if the value is then ignored,
// and no matter which level is current.
TEST_F(ApiTest, WritesRepaintTheirCellWhicheverLevelIsShown)
{
    doc().levels().push_back(mapcore::TMap("Second"));
    auto r = run(
        "begin\n"
        "  MapSet(5, 7, 1, 2, TileIndex, 1);\n"  // level 1 is not the current level
        "  MapSet(72, 1, 0, 0, TileEffect, 400);\n"  // ignored value, still repainted
        "  MapSet(73, 1, 0, 0, TileIndex, 1);\n"  // no such cell: nothing to repaint
        "  MapSet(2, 2, 5, 0, TileIndex, 1);\n"
        "  LayerHide(3); LayerShow(3); LevelSet(1); LayerSet(2); LevelClr(0, TileAll);\n"
        "end.");
    // Column 73 and level 5 do not exist; the effect 400 is ignored without a report.
    EXPECT_EQ(r.reports.size(), 2u);
    // Zero-based pairs of column and row: 5, 7 becomes 4, 6 and 72, 1 becomes 71, 0.
    EXPECT_EQ(host.changedCells, (std::vector<std::pair<int, int>>{{4, 6}, {71, 0}}));
    EXPECT_EQ(doc().levels()[1].tileIndex(4, 6, 2), 1);
    // Layer, level and clear commands do not ask for an immediate repaint of the map.
    EXPECT_EQ(host.repaints, 0);
    // The applet's own writes are neither a modification nor an undo step.
    EXPECT_FALSE(doc().modified());
    EXPECT_EQ(doc().undoOwner(), 0u);
}

TEST_F(ApiTest, LevelClrClearsOneFieldOrAll)
{
    // Writes directly to the model, past the applet's checks, so index 300 is possible although
    // the tileset has 6 tiles. It is repeated for each case because the case before may have
    // cleared fields.
    auto fill = [this] {
        for (auto& level : doc().levels())
            for (int layer = 0; layer < 8; ++layer) {
                level.setTileIndex(10, 20, layer, 300);
                level.setTileRotation(10, 20, layer, 7);
                level.setTileEffect(10, 20, layer, 40);
                level.setTileIndex(71, 71, layer, 2);
            }
        doc().levels()[0].bytes()[mapcore::cellOffset(10, 20) + 32] = 0x5A;  // reserved bytes stay
    };
    struct Case {
        const char* datatype;
        int index, rotation, effect;
    };
    // The numbers are what must remain after the call: a named field drops to 0 and the others
    // keep 300, 7 and 40. The unknown types 7 and -1 change nothing and are not reported.
    const Case cases[] = {{"TileIndex", 0, 7, 40}, {"TileRotation", 300, 0, 40}, {"TileEffect", 300, 7, 0},
                          {"TileAll", 0, 0, 0},    {"7", 300, 7, 40},          {"-1", 300, 7, 40}};
    for (const auto& c : cases) {
        fill();
        auto r = run(std::string("begin LevelClr(0, ") + c.datatype + "); end.");
        EXPECT_TRUE(r.reports.empty()) << c.datatype;
        for (int layer = 0; layer < 8; ++layer) {
            EXPECT_EQ(doc().level().tileIndex(10, 20, layer), c.index) << c.datatype;
            EXPECT_EQ(doc().level().tileRotation(10, 20, layer), c.rotation) << c.datatype;
            EXPECT_EQ(doc().level().tileEffect(10, 20, layer), c.effect) << c.datatype;
        }
        EXPECT_EQ(doc().level().bytes()[mapcore::cellOffset(10, 20) + 32], 0x5A);
    }
    fill();
    auto r = run("begin LevelClr(0, TileAll);\nLevelClr(1, TileAll); end.");
    EXPECT_EQ(r.reports, Lines{"Index Out Of Range In Line 2: LevelClr(1, TileAll); end."});
    // fill() also set a tile in the last cell, so a count of 0 shows that the clear reached the
    // far corner; the reserved byte does not make a cell used.
    EXPECT_EQ(doc().level().usedCellCount(), 0);
}
