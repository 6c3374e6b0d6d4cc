// The API as the engine sees it: every declaration exactly as applets know it, the integer
// names with their values, Self and Application, names in any letter case.

#include "api_fixture.h"

namespace {

// Holds the engine's registered functions and integer variables against fixed tables, then runs
// applets to see the same names at work. The declarations are compared as whole strings and by
// position, so a changed order, letter case or parameter name fails the test just as a missing
// function does. The later tests use state that outlives a run: integer variables get their values
// back for the next run, while the script window keeps its caption.
const char* const kDeclarations[] = {
    "procedure Writeln(s: string)",
    "procedure readln(var s: string)",
    "procedure Clr",
    "procedure ShowMessage(s: String)",
    "function Confirm(c,t: String): Boolean",
    "function InputBox(c,p,d: String): String",
    "function InputQuery(c,p: String; Var v: String): Boolean",
    "procedure TextEdit(s: String)",
    "procedure TextSetCaption(s: String)",
    "procedure TextWriteln(s: String)",
    "procedure TextOpen(s: String)",
    "procedure TextSave(s: String)",
    "procedure TextClr",
    "procedure TextShow",
    "procedure TextHide",
    "function LevelIndex: Integer",
    "function LevelCount: Integer",
    "procedure LevelSet(z: Integer)",
    "function LevelID(z: Integer): Integer",
    "procedure LevelClr(z,datatype: Integer)",
    "procedure LevelAdd",
    "procedure LevelInsert",
    "procedure LevelDelete",
    "procedure LevelRandom",
    "function LayerIndex: Integer",
    "procedure LayerSet(l: Integer)",
    "procedure LayerHide(l: Integer)",
    "procedure LayerShow(l: Integer)",
    "function LayerVisible(l: Integer): Boolean",
    "procedure ViewRefresh",
    "procedure ViewZoomMin",
    "procedure ViewZoomMax",
    "function SelectionLeft: Integer",
    "function SelectionTop: Integer",
    "function SelectionRight: Integer",
    "function SelectionBottom: Integer",
    "function Map(const x,y,z,layer,datatype: Integer): Integer",
    "Procedure MapSet(const x,y,z,layer,datatype,datavalue: Integer)",
    "function MapName: String",
    "function MapPath: String",
    "procedure MapOpen(f: String)",
    "procedure MapSave(f: String)",
    "procedure MapNew",
    "function Tilecount: Integer",
    "function TileSelect(s: String): Integer",
    "procedure TileDefaultTileset",
    "procedure TileCustomTileset(f: String)",
    "function Random(Range: Integer): Integer",
    "procedure Randomize",
    "function Dice(count,sides,modifer: Integer): Integer",
};

}  // namespace

TEST_F(ApiTest, RegistersTheFiftyDeclarationsAsWritten)
{
    const auto& functions = session.engine().hostFunctions();
    // Must stop the test on a mismatch, since the loop below uses the engine's count to index the
    // table.
    ASSERT_EQ(functions.size(), std::size(kDeclarations));
    for (std::size_t i = 0; i < functions.size(); ++i) EXPECT_EQ(functions[i].declaration, kDeclarations[i]);
}

TEST_F(ApiTest, IntegerNamesAreVariablesWithTheirValues)
{
    const auto& names = session.engine().integerVariables();
    // The total is MapSize, the four Tile names and 49 effect names.
    ASSERT_EQ(names.size(), 54u);
    struct Case {
        const char* name;
        int value;
    };
    // The effect rows mostly sit at the ends of groups, where an inserted or dropped name would
    // shift the numbers: one group ends at 18 with EffectTiledLowerLeftDiagonal and the next
    // starts at 19 with EffectMaskUpperLeftDiagonal.
    const Case cases[] = {
        {"MapSize", 72}, {"TileIndex", 0}, {"TileRotation", 1}, {"TileEffect", 2}, {"TileAll", 3},
        {"EffectPositionFull", 0}, {"EffectPositionLowerRight", 9}, {"EffectTiledFull", 10},
        {"EffectTiledLowerLeftDiagonal", 18}, {"EffectMaskUpperLeftDiagonal", 19}, {"EffectMaskCrossSection", 23},
        {"EffectMaskLowerRightSection", 33}, {"EffectTransparent10", 34}, {"EffectTransparent90", 42},
        {"EffectZoomUpperLeftQuarter", 43}, {"EffectZoomLowerRightQuarter", 46},
        {"EffectTiledHorizontalCenter", 47}, {"EffectTiledVerticalCenter", 48},
    };
    for (const auto& c : cases) {
        auto it = std::find_if(names.begin(), names.end(), [&](const auto& v) { return v.name == c.name; });
        // Ends the test when the name is absent, because the next line dereferences the iterator.
        ASSERT_NE(it, names.end()) << c.name;
        EXPECT_EQ(it->value(), c.value) << c.name;
    }
    // Each effect value 0..48 has exactly one name.
    std::vector<int> seen(49, 0);
    // Starts at 5 to skip MapSize and the Tile names: 72 lies outside the counters, and 0 to 3
    // would be counted twice. The at() call throws for a value outside 0 to 48 instead of writing
    // past the vector.
    for (std::size_t i = 5; i < names.size(); ++i) ++seen.at(static_cast<std::size_t>(names[i].value()));
    // There are 49 names for 49 counters, so a duplicate value leaves another counter at 0 and the
    // count of ones drops below 49.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 49);

    // Variables, not constants: an applet may even assign one, and the next run has it back.
    EXPECT_EQ(outputOf("begin MapSize := 5; Writeln(IntToStr(MapSize)); end."), std::vector<std::string>{"5"});
    // 72 + 48 = 120. Had the 5 assigned by the previous applet survived, this would print 53.
    EXPECT_EQ(outputOf("begin Writeln(IntToStr(MapSize + EffectTiledVerticalCenter)); end."),
              std::vector<std::string>{"120"});
}

TEST_F(ApiTest, NamesWorkInAnyLetterCase)
{
    // Functions and integer variables are both written in changed case. levelindex gives 0 here,
    // so the value 4 goes into the first level and is read back from level 0.
    auto out = outputOf(
        "begin\n"
        "  MAPSET(2, 3, levelindex, 0, tileindex, 4);\n"
        "  writeln(inttostr(map(2, 3, 0, 0, TILEINDEX)) + ' ' + inttostr(mapsize));\n"
        "end.");
    EXPECT_EQ(out, std::vector<std::string>{"4 72"});
}

TEST_F(ApiTest, SelfAndApplicationAreThereInEveryRun)
{
    // Self is the host's script window. Setting its caption and width must be readable at once,
    // and Self.Free comes last because the applet has no further use for the window.
    auto out = outputOf(
        "begin\n"
        "  Writeln(Self.Caption);\n"
        "  Self.Caption := 'Mine';\n"
        "  Self.Width := 700;\n"
        "  Writeln(Self.Caption + ' ' + IntToStr(Self.Width));\n"
        "  Writeln(Application.Title);\n"
        "  Application.ProcessMessages;\n"
        "  Self.Free;\n"
        "end.");
    EXPECT_EQ(out, (std::vector<std::string>{"Tavric Script", "Mine 700", "Vellmark"}));
    // The single Application.ProcessMessages call reaches the host exactly once.
    EXPECT_EQ(host.processEventsCalls, 1);
    // The caption is read from the host after the applet has called Self.Free, so the window
    // object and its text must outlast that call.
    EXPECT_EQ(host.scriptWindow().caption(), "Mine");
    // Freed by the last applet, bound again for the next.
    EXPECT_EQ(outputOf("begin Writeln(Self.Caption); end."), std::vector<std::string>{"Mine"});
}
