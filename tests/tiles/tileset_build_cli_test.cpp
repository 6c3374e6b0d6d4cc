// Runs `vellmap-cli tileset build` and `tileset export` on files made here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

#include "png_fixtures.h"
#include "tile_test_support.h"
#include "tilelib/tileset.h"
#include "tilesetdoc/square_image.h"

using namespace tiletest;
using tilelib::PngImage;
using tilelib::Tileset;

namespace {

// Runs the command-line program as a separate process on files in a scratch folder, then checks
// exit codes, messages and written files. runCli goes through the shell, so paths in its arguments
// have to pass through quoted first. The tests expect exit code 0 for success, 1 for input that
// cannot be read and 2 for a missing argument. Results are read back with the library and compared
// with images made in the test.
int runCli(const std::string& args, const fs::path& scratch)
{
    // Both output streams go into files in the scratch folder, and each run overwrites those of
    // the run before.
    std::string command = std::string("\"") + VELLMAP_CLI + "\" " + args + " >\"" + (scratch / "stdout").string() +
                          "\" 2>\"" + (scratch / "stderr").string() + "\"";
    int raw = std::system(command.c_str());
    // A process that did not exit normally, for example one ended by a signal, gives -1, which
    // matches no expected code.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

}  // namespace

TEST(TilesetBuildCommand, BlankTileThenEveryPngInNameOrderAsAddMakesThem)
{
    ScratchFolder scratch;
    fs::path src = scratch / "src";
    fs::create_directory(src);
    const PngImage wide = fixtures::patterned(64, 32, true, 1);
    const PngImage tall = fixtures::patterned(32, 64, false, 2);
    const PngImage square = fixtures::patterned(16, 16, false, 3);
    // The files are written out of name order, so the expected order can only come from sorting.
    // The upper-case extension must be accepted, and the text file skipped.
    writePng(src / "b_tall.png", tall);
    writePng(src / "a_wide.PNG", wide);
    writePng(src / "c_square.png", square);
    { std::ofstream(src / "notes.txt") << "not a tile"; }

    fs::path out = scratch / "built.vtl";
    ASSERT_EQ(runCli("tileset build " + quoted(src) + " -o " + quoted(out), scratch.path()), 0);
    Tileset t = Tileset::load(out);
    ASSERT_EQ(t.tileCount(), 4u);
    EXPECT_EQ(t.header().tileCount(), 4);
    EXPECT_EQ(t.header().lastTileId(), 4);
    const char* names[] = {"Blank", "a_wide", "b_tall", "c_square"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t.props(i).tileName(), names[i]);
        // A fresh build numbers tiles without gaps, so index 0 has ID 1 and index 3 has ID 4.
        EXPECT_EQ(t.props(i).tileId(), i + 1);
    }
    EXPECT_EQ(t.image(0), Tileset::createNew().image(0));
    EXPECT_EQ(t.image(1), tilesetdoc::makeSquare(wide));
    EXPECT_EQ(t.image(2), tilesetdoc::makeSquare(tall));
    // This image is square already, so it is compared directly, without makeSquare.
    EXPECT_EQ(t.image(3), square);
}

TEST(TilesetBuildCommand, ABadPngFailsWithItsNameAndWritesNothing)
{
    ScratchFolder scratch;
    fs::path src = scratch / "src";
    fs::create_directory(src);
    // The first file is valid, so the build fails only at the second, and still no tileset may be
    // left behind.
    writePng(src / "a.png", fixtures::patterned(8, 8, false));
    { std::ofstream(src / "b.png") << "broken"; }
    fs::path out = scratch / "built.vtl";
    EXPECT_EQ(runCli("tileset build " + quoted(src) + " -o " + quoted(out), scratch.path()), 1);
    // The message is read before the next run overwrites the file.
    std::ifstream err(scratch / "stderr");
    std::string text((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(text.find("b.png"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(out));

    // Leaving out the output option gives 2, while a source folder that does not exist gives 1.
    EXPECT_EQ(runCli("tileset build " + quoted(src), scratch.path()), 2);
    EXPECT_EQ(runCli("tileset build " + quoted(scratch / "none") + " -o x.vtl", scratch.path()), 1);
    EXPECT_EQ(runCli("tileset build --help", scratch.path()), 0);
}

TEST(TilesetExportCommand, WritesEveryTileIntoTheFolder)
{
    ScratchFolder scratch;
    Tileset t = Tileset::createNew();
    tilelib::TTileProperties p;
    p.setTileName("../escape");
    t.appendTile(fixtures::patterned(8, 8, true, 4), p);
    t.save(scratch / "t.vtl");

    fs::path out = scratch / "out";
    // The test does not create the output folder, so the command has to make it.
    ASSERT_EQ(runCli("tileset export " + quoted(scratch / "t.vtl") + " " + quoted(out), scratch.path()), 0);
    EXPECT_EQ(PngImage::loadFile(out / "Blank.png"), t.image(0));
    EXPECT_EQ(PngImage::loadFile(out / ".._escape.png"), t.image(1));
    // Used unchanged, the name would lead from "out" up to this path. With the slash replaced, the
    // tile stays in the folder as ".._escape.png".
    EXPECT_FALSE(fs::exists(scratch / "escape.png"));

    // The folder argument is missing here, which gives 2. The next call names a tileset that does
    // not exist and gives 1.
    EXPECT_EQ(runCli("tileset export " + quoted(scratch / "t.vtl"), scratch.path()), 2);
    EXPECT_EQ(runCli("tileset export " + quoted(scratch / "none.vtl") + " " + quoted(out), scratch.path()), 1);
}
