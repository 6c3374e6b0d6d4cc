// The map document as applets use it: names, open, save and new, with the program's
// questions and failures that end the applet.

#include "api_fixture.h"

#include "mapcore/model/map_file.h"

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {
// Puts the path into applet source as a string literal. Apostrophes are not doubled, so the path
// must not contain one.
std::string pascalString(const fs::path& p) { return "'" + p.string() + "'"; }
}  // namespace

// The name ends at the first dot, so keep.old.map gives "keep", and a file without a dot gives an
// empty name. The path keeps its final slash, and both are empty while the map has no file.
TEST_F(ApiTest, MapNameAndPath)
{
    EXPECT_EQ(outputOf("begin Writeln('[' + MapName + '][' + MapPath + ']'); end."), Lines{"[][]"});
    struct Case {
        std::string file, name, path;
    };
    const Case cases[] = {
        {(dir / "keep.old.map").string(), "keep", dir.path().string() + "/"},
        {(dir / "plain").string(), "", dir.path().string() + "/"},
        {(dir / "cave.map").string(), "cave", dir.path().string() + "/"},
    };
    for (const auto& c : cases) {
        // The file has to exist, since MapOpen ends the applet when it cannot read it.
        mapcore::writeMapFile(c.file, mapcore::MapHeader::forNewMap(1, 32), {mapcore::TMap("L")});
        auto out = outputOf("begin MapOpen(" + pascalString(c.file) + "); Writeln(MapName); Writeln(MapPath); end.");
        EXPECT_EQ(out, (Lines{c.name, c.path})) << c.file;
    }
}

// MapNew between saving and opening clears the map in memory, so the values printed last must come
// from the file.
TEST_F(ApiTest, MapSaveWritesWhatSaveWritesAndMapOpenReadsIt)
{
    auto file = dir / "drawn.map";
    auto out = outputOf(
        "begin\n"
        "  LevelAdd;\n"
        "  MapSet(4, 5, 1, 3, TileIndex, 2);\n"
        "  ViewZoomMax;\n"
        "  MapSave(" + pascalString(file) + ");\n"
        "  MapNew;\n"
        "  Writeln(IntToStr(LevelCount) + ' ' + IntToStr(Map(4, 5, 0, 3, TileIndex)));\n"
        "  MapOpen(" + pascalString(file) + ");\n"
        "  Writeln(IntToStr(LevelCount) + ' ' + IntToStr(Map(4, 5, 1, 3, TileIndex)) + ' ' + MapName);\n"
        "end.");
    // After MapNew there is one level with an empty cell; after MapOpen both levels and tile 2 are
    // back.
    EXPECT_EQ(out, (Lines{"1 0", "2 2 drawn"}));
    auto contents = mapcore::readMapFile(file);
    // A fixed 1180 bytes plus 176740 for each of the two levels, 354660 in total.
    EXPECT_EQ(fs::file_size(file), 1180u + 2 * 176740u);
    // ViewZoomMax sets the cell size to 192, which is saved in the header and taken up again on
    // opening.
    EXPECT_EQ(contents.header.cellSize(), 192);
    EXPECT_EQ(doc().fileName(), file);
    EXPECT_EQ(doc().cellSize(), 192);
}

TEST_F(ApiTest, MapNewAndMapOpenAskAboutAModifiedMap)
{
    doc().setModified(true);
    // Answering No lets MapNew go ahead without a save dialog.
    prompts.answers = {appbase::Answer::No};
    outputOf("begin MapNew; end.");
    EXPECT_EQ(prompts.questions, Lines{"The Current Map Has Been Modified. Do You Want To Save?"});

    // An empty name shows the program's open dialog; cancelling leaves the map without a file.
    prompts.openChoices = {std::nullopt};
    outputOf("begin MapOpen(''); end.");
    EXPECT_EQ(prompts.openDialogs, 1);
    prompts.saveChoices = {std::nullopt};
    outputOf("begin MapSave(''); end.");
    EXPECT_EQ(prompts.saveDialogs, 1);
    EXPECT_TRUE(doc().fileName().empty());
}

TEST_F(ApiTest, FailedMapFileCommandsEndTheApplet)
{
    // Shorter than the fixed part of a map file, so it exists but cannot be read as a map.
    writeBytes(dir / "short.map", std::vector<std::uint8_t>(100, 0));
    struct Case {
        std::string call;
    };
    const Case cases[] = {
        {"MapOpen(" + pascalString(dir / "none.map") + ")"},
        {"MapOpen(" + pascalString(dir / "short.map") + ")"},
        {"MapSave(" + pascalString(dir / "no" / "such" / "folder.map") + ")"},
    };
    for (const auto& c : cases) {
        auto r = run("begin\n  LevelAdd;\n  " + c.call + ";\n  Writeln('went on');\nend.");
        EXPECT_EQ(r.outcome, mapcore::RunOutcome::RuntimeError) << c.call;
        EXPECT_NE(r.runtimeError.find(" at [3:"), std::string::npos) << r.runtimeError;
        EXPECT_TRUE(r.output.empty());
        EXPECT_TRUE(prompts.errors.empty());  // no error box: the applet's run reports it
    }
    // The first level plus one LevelAdd from each of the three runs gives 4: the failed opens
    // neither replaced the map nor undid the additions.
    EXPECT_EQ(doc().levels().size(), 4u);  // the map in memory stayed
}
