// vellmap-cli run: the program's start-up state, the options, the two streams, stdin for
// input boxes and the exit status.

#include <gtest/gtest.h>

#include <fstream>

#include "cli_runner.h"
#include "mapcore/maplets/maplet_set.h"
#include "mapcore/model/map_file.h"
#include "temp_folder.h"
#include "tilelib/tileset.h"

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// A run with its stdout and stderr as lines.
struct LinesRun {
    int status;
    Lines out;
    Lines err;
    // The same stderr before it was split, for substring searches and failure messages.
    std::string errText;
};

// Takes the text for the program's stdin as its second argument; left out, it is empty.
LinesRun runLines(const std::vector<std::string>& args, const std::string& input = {})
{
    CliResult r = runCli(args, input);
    return {r.status, linesOf(r.out), linesOf(r.err), r.err};
}

// GoogleTest builds a new fixture for each test, so the folder and the applet counter start afresh
// and tests cannot see each other's files.
class Run : public ::testing::Test {
protected:
    // Each applet in a file of its own: applet1.tav, applet2.tav, ...
    std::string applet(const std::string& source)
    {
        // The counter rises before use, so the first file is applet1.tav. Distinct names matter
        // where one test prepares several applets before running them.
        auto file = dir / ("applet" + std::to_string(++applets) + ".tav");
        std::ofstream(file, std::ios::binary) << source;
        return file.string();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    TempFolder dir;
    int applets = 0;
};

}  // namespace

TEST_F(Run, StartsAsTheProgramStarts)
{
    auto r = runLines({"run", applet(
        "begin\n"
        "  Writeln(IntToStr(LevelCount) + ' ' + IntToStr(LevelIndex) + ' ' + IntToStr(LevelID(0)));\n"
        "  Writeln(IntToStr(LayerIndex));\n"
        "  Writeln(IntToStr(SelectionLeft) + IntToStr(SelectionTop) + IntToStr(SelectionRight) + IntToStr(SelectionBottom));\n"
        "  Writeln(IntToStr(Tilecount));\n"
        "  Writeln('[' + MapName + '][' + MapPath + ']');\n"
        "end.")});
    ASSERT_EQ(r.status, 0) << r.errText;
    // Read from the tileset itself, so a change to the default tiles does not break the test.
    auto defaultTiles = tilelib::Tileset::load(programFolder() / "Tilesets" / "default.vtl").tileCount();
    // The script prints the four selection edges without separators, so "1111" means that each of
    // them is 1.
    EXPECT_EQ(r.out, (Lines{"1 0 1", "8", "1111", std::to_string(defaultTiles), "[][]"}));
    EXPECT_EQ(r.err, (Lines{"Compilation Successful", "Execution Complete"}));
}

TEST_F(Run, StdoutIsTheOutputPaneAndStderrTheMessagesList)
{
    auto r = runLines({"run", applet(
        "begin\n"
        "  Writeln('dropped');\n"
        "  Clr;\n"
        "  Writeln('kept');\n"
        "  MapSet(1, 1, 3, 0, TileIndex, 1);\n"
        "  ShowMessage('Look!');\n"
        "  Writeln('last');\n"
        "end.")});
    EXPECT_EQ(r.status, 0);
    // The line written before Clr is gone, so stdout shows what the pane holds and not everything
    // that was written to it.
    EXPECT_EQ(r.out, (Lines{"kept", "last"}));
    EXPECT_EQ(r.err, (Lines{"Compilation Successful", "Index Out Of Range In Line 5: MapSet(1, 1, 3, 0, TileIndex, 1);",
                            "Look!", "Execution Complete"}));
}

TEST_F(Run, InputBoxesReadStdinAndQuestionsAreCancelled)
{
    auto script = applet(
        "var s: string;\n"
        "begin\n"
        "  readln(s); Writeln('1:' + s);\n"
        "  Writeln('2:' + InputBox('c', 'p', 'default'));\n"
        "  s := 'v'; if InputQuery('c', 'p', s) then Writeln('3:' + s) else Writeln('3 cancelled:' + s);\n"
        "  readln(s); Writeln('4:[' + s + ']');\n"
        "  if not Confirm('c', 'Go?') then Writeln('not confirmed');\n"
        "  Writeln(IntToStr(TileSelect('pick')));\n"
        "  TextEdit('shown to nobody');\n"
        "end.");
    auto r = runLines({"run", script}, "first line\r\nsecond\nthird\n");
    // The first three prompts take one line each, and the carriage return of the first is dropped.
    // From there on input is at its end: readln gives an empty string, Confirm counts as no and
    // TileSelect gives 0.
    EXPECT_EQ(r.out, (Lines{"1:first line", "2:second", "3:third", "4:[]", "not confirmed", "0"}));
    r = runLines({"run", script}, "only\n");
    // With a single line the input ends earlier, so InputBox returns its default and InputQuery
    // leaves s at its old value.
    EXPECT_EQ(r.out, (Lines{"1:only", "2:default", "3 cancelled:v", "4:[]", "not confirmed", "0"}));
}

TEST_F(Run, OpensAMapAndSavesItAsSaveDoes)
{
    auto header = mapcore::MapHeader::forNewMap(2, 48);
    std::vector<mapcore::TMap> levels{mapcore::TMap("One"), mapcore::TMap("Two")};
    // Zero-based here, while the applet counts cells from 1 and levels and layers from 0, so it
    // reads this tile as Map(4, 5, 1, 2, TileIndex).
    levels[1].setTileIndex(3, 4, 2, 7);
    levels[1].bytes()[mapcore::cellOffset(9, 9) + 33] = 0xEE;  // reserved bytes travel along
    mapcore::writeMapFile(path("in.keep.map"), header, levels);

    auto r = runLines({"run", applet("begin Writeln(MapName + ' ' + IntToStr(Map(4, 5, 1, 2, TileIndex))); end."), "--map",
                     path("in.keep.map"), "--save", path("same.map")});
    ASSERT_EQ(r.status, 0) << r.errText;
    // MapName is cut at the first dot: in.keep.map gives "in".
    EXPECT_EQ(r.out, Lines{"in 7"});
    // Comparing whole files also catches the loss of bytes that the map classes give no name to.
    EXPECT_EQ(fileBytes(path("same.map")), fileBytes(path("in.keep.map")));

    r = runLines({"run", applet("begin MapSet(1, 1, 0, 0, TileRotation, 91); LevelAdd; ViewZoomMin; end."), "--save", path("new.map")});
    ASSERT_EQ(r.status, 0) << r.errText;
    auto saved = mapcore::readMapFile(path("new.map"));
    ASSERT_EQ(saved.levels.size(), 2u);
    EXPECT_EQ(saved.header.cellSize(), 8);
    EXPECT_EQ(saved.header.lastLevelId(), 2);
    // The applet set 91 and the saved map is expected to hold 45.
    EXPECT_EQ(saved.levels[0].tileRotation(0, 0, 0), 45);
    EXPECT_EQ(saved.levels[1].title(), "Level 2");
    // Comes to 354660 bytes for the two levels.
    EXPECT_EQ(fs::file_size(path("new.map")), 1180u + 2 * 176740u);
}

TEST_F(Run, TilesetAndMapletSetFromAnyFolder)
{
    auto tiles = tilelib::Tileset::createNew();
    // Four tiles on top of the one a new tileset already has make five, so 4 is the highest valid
    // index.
    for (int i = 0; i < 4; ++i) tiles.appendTile(tilelib::PngImage::blank(tilelib::ColorType::Rgb, 8, 8), {});
    tiles.save(path("five.vtl"));
    auto set = mapcore::MapletSet::createNew("five.vtl");
    for (int p = 1; p <= 9; ++p)
        for (int n = 1; n <= 9; ++n) set.maplet(p, n)[0] = 4;  // every cell (0, 0) holds tile 4
    set.save(path("mine.set"));

    // Map counts cells from 1, so this reads zero-based cell (12, 24), which is expected to be the
    // first cell of a maplet and so to hold tile 4.
    auto r = runLines({"run", applet("begin LevelRandom; Writeln(IntToStr(Tilecount) + ' ' + IntToStr(Map(13, 25, 0, 0, TileIndex))); end."),
                     "--tileset", path("five.vtl"), "--maplets", path("mine.set")});
    ASSERT_EQ(r.status, 0) << r.errText;
    EXPECT_EQ(r.out, Lines{"5 4"});
}

// The files the options name; how an applet itself ends is checked with the other commands (CliRun).
TEST_F(Run, ExitStatusForTheOptionsFiles)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string stderrHas;
    };
    std::ofstream(path("bad.map"), std::ios::binary) << "short";
    // Files that cannot be read or written give status 1, while an option without a usable value
    // gives 2. Each applet call writes a script of its own while the table is built.
    const Case cases[] = {
        {{applet("begin Writeln('x') end.")}, 0, "Execution Complete"},
        {{applet("begin end."), "--map", path("none.map")}, 1, "none.map"},
        {{applet("begin end."), "--map", path("bad.map")}, 1, "bad.map"},
        {{applet("begin end."), "--tileset", path("none.vtl")}, 1, "none.vtl"},
        {{applet("begin end."), "--maplets", path("none.set")}, 1, "none.set"},
        {{applet("begin end."), "--save", path("no/folder/x.map")}, 1, "x.map"},
        {{applet("begin end."), "--map"}, 2, "--map"},
        {{applet("begin end."), "--save", ""}, 2, "an empty name is no file"},
    };
    for (const auto& c : cases) {
        // Puts the command in front of the row's arguments, so the table need not repeat it.
        auto r = runLines([&] {
            std::vector<std::string> a{"run"};
            a.insert(a.end(), c.args.begin(), c.args.end());
            return a;
        }());
        EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args.back()) << "\n" << r.errText;
        EXPECT_NE(r.errText.find(c.stderrHas), std::string::npos) << r.errText;
    }
}

TEST_F(Run, NothingIsSavedAfterARuntimeError)
{
    // LevelAdd gives the run a change that could be saved. The divisor is a variable set to 0, so
    // the program compiles and fails while it runs.
    auto r = runLines({"run", applet("var a: Integer;\nbegin\n  LevelAdd;\n  a := 0;\n  a := 1 div a;\nend."), "--save",
                     path("out.map")});
    EXPECT_EQ(r.status, 3);
    EXPECT_FALSE(fs::exists(path("out.map")));
}

TEST_F(Run, CallsIntoSharedLibrariesOnlyWhenAllowed)
{
    auto script = applet("function labs(n: Integer): Integer; external 'labs@libc.so.6';\nbegin Writeln(IntToStr(labs(-4))); end.");
    auto refused = runLines({"run", script});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.empty());
    // A single line, without "Compilation Successful", shows that the script was refused before
    // any of it ran.
    ASSERT_EQ(refused.err.size(), 1u);
    EXPECT_NE(refused.err[0].find("labs@libc.so.6"), std::string::npos);
    EXPECT_NE(refused.err[0].find("--allow-external"), std::string::npos);
    auto allowed = runLines({"run", script, "--allow-external"});
    EXPECT_EQ(allowed.status, 0);
    // The result 4 for -4 shows that the library function was really called.
    EXPECT_EQ(allowed.out, Lines{"4"});
}
