#include <gtest/gtest.h>

#include "mapcore/app/app_state.h"
#include "scripted_prompts.h"
#include "temp_folder.h"
#include "tilelib/tileset.h"

using namespace mapcore;
namespace fs = std::filesystem;

namespace {

class App : public ::testing::Test {
protected:
    App() : app(ProgramFolder(dir.path()))
    {
        fs::create_directories(dir / "Tilesets");
        writeTileset("default.vtl", 3);
        writeTileset("big.vtl", 5);
    }

    void writeTileset(const std::string& name, int tiles)
    {
        auto t = tilelib::Tileset::createNew();
        for (int i = 1; i < tiles; ++i) {
            tilelib::TTileProperties props;
            props.setDefaultLayer(i % 8);
            props.setSmartGroupStart(i == 2);
            t.appendTile(tilelib::PngImage::blank(tilelib::ColorType::Rgb, 8, 8), props);
        }
        t.save(dir / "Tilesets" / name);
    }

    TempFolder dir;
    ScriptedPrompts prompts;
    AppState app;
};

}  // namespace

TEST_F(App, StartUpLoadsTheDefaultTileset)
{
    app.startUp(prompts);
    EXPECT_EQ(app.tileset().tileCount(), 3u);
    EXPECT_EQ(app.loadedTilesetName(), "default.vtl");
}

TEST_F(App, TilesetsComeOnlyFromTheTilesetFolder)
{
    fs::create_directories(dir / "elsewhere");
    auto other = tilelib::Tileset::createNew();
    other.save(dir / "elsewhere" / "big.vtl");  // one tile, not five
    EXPECT_TRUE(app.loadTileset((dir / "elsewhere" / "big.vtl").string(), prompts));
    EXPECT_EQ(app.tileset().tileCount(), 5u);
    EXPECT_TRUE(app.loadTileset("..\\..\\x\\default.vtl", prompts));  // backslashes split too
    EXPECT_EQ(app.tileset().tileCount(), 3u);
    EXPECT_TRUE(app.loadTileset("", prompts));
    EXPECT_EQ(app.loadedTilesetName(), "default.vtl");
}

TEST_F(App, MissingOrDamagedTilesetKeepsTheLoadedOne)
{
    ASSERT_TRUE(app.loadTileset("big.vtl", prompts));
    EXPECT_FALSE(app.loadTileset("nothing.vtl", prompts));
    EXPECT_EQ(app.loadedTilesetName(), "nothing.vtl");  // the name asked for is kept
    EXPECT_TRUE(prompts.errors.empty());                // a missing file is no error

    auto bytes = fileBytes(dir / "Tilesets" / "big.vtl");
    bytes.resize(bytes.size() - 400);  // cut into the last tile
    writeBytes(dir / "Tilesets" / "cut.vtl", bytes);
    EXPECT_FALSE(app.loadTileset("cut.vtl", prompts));
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("cut.vtl"), std::string::npos);
    EXPECT_EQ(app.tileset().tileCount(), 5u);
}

TEST_F(App, PickingTilesUsesTheirRecords)
{
    app.startUp(prompts);
    EXPECT_TRUE(app.pickPaletteTile(2));
    EXPECT_EQ(app.tools().tool, Tool::Smart);
    EXPECT_TRUE(app.pickPaletteTile(1));
    EXPECT_EQ(app.tools().tool, Tool::Draw);
    EXPECT_FALSE(app.pickPaletteTile(3));
    EXPECT_FALSE(app.tileTraits(3).exists);

    app.selection() = {4, 4, 4, 4};
    EXPECT_EQ(app.releaseOnGrid(), Repaint::Selection);  // Auto Layering: tile 1 goes to layer 1
    EXPECT_EQ(app.document().level().tileIndex(4, 4, 1), 1);
    app.setBackgroundToCurrentTile();
    EXPECT_EQ(app.document().level().background(), 1);
}
