// The JSON that vellmap-cli prints: valid, with the keys and their order that scripts read.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "tilelib/png_image.h"
#include "tilelib/tileset.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs the command-line tool, parses what it prints and compares the key lists. The ordered JSON
// type keeps keys as they were printed, where the default type would sort them, so a changed order
// fails as well as a changed name. The tests make their input files in a temporary folder, by the
// tool itself or through the tileset library.
std::vector<std::string> keysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Requires exit status 0 and an empty stderr before parsing; text that is not valid JSON makes
// parse throw, which fails the test. The checks are EXPECT because ASSERT cannot be used in a
// function that returns a value.
Json parsedOutput(const std::vector<std::string>& args)
{
    CliResult r = runCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return Json::parse(r.out);
}

const std::vector<std::string> kTilesetKeys = {"signature", "version",  "tileCount",  "author", "copyright",
                                               "website",   "email",    "lastTileId", "tiles"};
const std::vector<std::string> kTileKeys = {"index", "name",  "id",     "defaultLayer", "hidden",
                                            "smartGroupStart", "width", "height", "colorType"};

}  // namespace

TEST(CliJson, MapInfoKeys)
{
    TempFolder dir;
    auto map = (dir / "m.map").string();
    ASSERT_EQ(runCli({"new", map}).status, 0);
    Json info = parsedOutput({"info", map});
    EXPECT_EQ(keysOf(info), (std::vector<std::string>{"signature", "version", "levelCount", "cellSize", "layerNames",
                                                      "lastLevelId", "levels"}));
    EXPECT_EQ(info["cellSize"], 32);
    EXPECT_EQ(info["layerNames"].size(), 8u);
    // Stops here if the list is empty, since the lines below read its first element.
    ASSERT_EQ(info["levels"].size(), 1u);
    EXPECT_EQ(keysOf(info["levels"][0]), (std::vector<std::string>{"title", "levelId", "showHidden", "layerVisible",
                                                                  "background", "usedCells"}));
    EXPECT_EQ(info["levels"][0]["title"], "Level 1");
    EXPECT_EQ(info["levels"][0]["usedCells"], 0);
}

TEST(CliJson, TilesetInfoAndBuildPrintTheSameDocument)
{
    TempFolder dir;
    std::filesystem::create_directory(dir / "src");
    auto tile = tilelib::PngImage::blank(tilelib::ColorType::RgbAlpha, 8, 8);
    tile.saveFile(dir / "src" / "Stone.png");
    CliResult built = runCli({"tileset", "build", (dir / "src").string(), "-o", (dir / "t.vtl").string()});
    ASSERT_EQ(built.status, 0) << built.err;
    Json info = parsedOutput({"tileset", "info", (dir / "t.vtl").string()});
    // The build command prints the description of the tileset it has just written, equal to what
    // info reads back from the file.
    EXPECT_EQ(Json::parse(built.out), info);
    EXPECT_EQ(keysOf(info), kTilesetKeys);
    // One picture went in but there are two tiles: a tile already stands at index 0, and Stone
    // follows at 1.
    ASSERT_EQ(info["tiles"].size(), 2u);
    for (const auto& t : info["tiles"]) EXPECT_EQ(keysOf(t), kTileKeys);
    EXPECT_EQ(info["tiles"][1]["name"], "Stone");
    // 6 is the PNG colour type for RGB with alpha, matching the picture saved above.
    EXPECT_EQ(info["tiles"][1]["colorType"], 6);
}

TEST(CliJson, ExportListsTheFilesWritten)
{
    TempFolder dir;
    // A new tileset already holds one tile, which is exported as Blank.png.
    tilelib::Tileset::createNew().save(dir / "t.vtl");
    Json files = parsedOutput({"tileset", "export", (dir / "t.vtl").string(), (dir / "out").string()});
    EXPECT_EQ(keysOf(files), std::vector<std::string>{"files"});
    // Comparing the whole array also proves that no second file is listed.
    EXPECT_EQ(files["files"], Json::array({(dir / "out" / "Blank.png").string()}));
}
