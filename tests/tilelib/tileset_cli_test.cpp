// Runs `vellmap-cli tileset info` on files made here and checks its output and exit codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "png_fixtures.h"
#include "tilelib/tileset.h"

using namespace tilelib;
namespace fs = std::filesystem;

namespace {

// Runs the command-line program through the shell and checks exit status, standard output and
// standard error separately. runCli sends the two streams to temporary files, waits for the
// program, reads both files back into this struct and removes them. The tests write their own
// tileset file first and delete it as soon as the run is over, before they look at the results.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so an absent output file looks the
    // same as one without output.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

CliRun runCli(const std::string& args)
{
    // Unique per process: ctest runs the tests of this file side by side.
    fs::path dir = fs::temp_directory_path();
    std::string tag = std::to_string(getpid());
    fs::path out = dir / ("vellmark_cli_out_" + tag), err = dir / ("vellmark_cli_err_" + tag);
    // The program and output paths are quoted here, but args goes to the shell as it stands.
    // Callers must quote file names themselves.
    std::string command = std::string("\"") + VELLMAP_CLI + "\" " + args + " >\"" + out.string() + "\" 2>\"" +
                          err.string() + "\"";
    int raw = std::system(command.c_str());
    CliRun r;
    // The exit code means something only after a normal exit. A program ended by a signal gives
    // -1, which no test here expects.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

}  // namespace

TEST(TilesetInfoCommand, PrintsHeaderAndTilesAsJson)
{
    Tileset t = Tileset::createNew();
    t.header().setAuthor("J\xf6rg \"Q\"");  // Windows-1252 o-umlaut and quotes
    t.header().setEmail("a@b.c");
    TTileProperties p;
    // Names are stored in Windows-1252 and printed as UTF-8: 0xE9 becomes C3 A9 and 0x80, the euro
    // sign, becomes E2 82 AC. The backslash and the quotes above need JSON escapes as well.
    p.setTileName("Caf\xe9\\Wall\x80");
    p.setTileId(2);
    p.setDefaultLayer(3);
    p.setHidden(true);
    // A new tileset already holds the Blank tile, so this one gets index 1 and the count becomes
    // 2.
    t.appendTile(fixtures::patterned(64, 32, true), p);
    fs::path file = fs::temp_directory_path() / ("vellmark_cli_info_" + std::to_string(getpid()) + ".vtl");
    t.save(file);

    CliRun r = runCli("tileset info \"" + file.string() + "\"");
    // Removed before the assertion, which would leave the test early and the file behind.
    fs::remove(file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("\"signature\": \"Vellmark-Tileset v2.0\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"version\": 2"), std::string::npos);
    EXPECT_NE(r.out.find("\"tileCount\": 2"), std::string::npos);
    EXPECT_NE(r.out.find("\"author\": \"J\xc3\xb6rg \\\"Q\\\"\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"email\": \"a@b.c\""), std::string::npos);
    // Appending a tile with ID 2 does not move the header's value, so the output still shows 1.
    EXPECT_NE(r.out.find("\"lastTileId\": 1"), std::string::npos);
    // The whole object is compared as one string, so field order and spacing count. Colour types
    // are PNG's own numbers: 2 for RGB, 6 for RGBA.
    EXPECT_NE(r.out.find("{\"index\": 0, \"name\": \"Blank\", \"id\": 1, \"defaultLayer\": 0, \"hidden\": false, "
                         "\"smartGroupStart\": false, \"width\": 32, \"height\": 32, \"colorType\": 2}"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{\"index\": 1, \"name\": \"Caf\xc3\xa9\\\\Wall\xe2\x82\xac\", \"id\": 2, \"defaultLayer\": 3, "
                         "\"hidden\": true, \"smartGroupStart\": false, \"width\": 64, \"height\": 32, \"colorType\": 6}"),
              std::string::npos)
        << r.out;
}

TEST(TilesetInfoCommand, ErrorsAndUsage)
{
    fs::path file = fs::temp_directory_path() / ("vellmark_cli_bad_" + std::to_string(getpid()) + ".vtl");
    {
        std::ofstream out(file, std::ios::binary);
        // 1200 bytes are more than the 1116 of the header, so reading gets past it and fails at
        // the first tile, as the message must say.
        out << std::string(1200, 'x');
    }
    CliRun bad = runCli("tileset info \"" + file.string() + "\"");
    fs::remove(file);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find(file.string()), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("tile 0 of"), std::string::npos) << bad.err;
    // Counting line ends makes sure that scripts get a single line for each failure.
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << "one line: " << bad.err;

    // Status 2 stands for wrong usage, such as no file, two files or an unknown subcommand, and 1
    // for a file that cannot be read. Asking for help is no error and gives 0.
    EXPECT_EQ(runCli("tileset info").status, 2);
    EXPECT_EQ(runCli("tileset info a.vtl b.vtl").status, 2);
    EXPECT_EQ(runCli("tileset").status, 2);
    EXPECT_EQ(runCli("tileset nonsense").status, 2);
    CliRun help = runCli("tileset info --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: vellmap-cli tileset info FILE.vtl"), std::string::npos);
    EXPECT_EQ(runCli("tileset --help").status, 0);
}
