// vellmap's application state: start-up, tilesets from the Tilesets folder, tile picking,
// maplet sets and the random map commands.

#include <gtest/gtest.h>

#include "mapcore/app/app_state.h"
#include "mapcore/tools/clipboard_undo.h"
#include "scripted_prompts.h"
#include "temp_folder.h"
#include "tilelib/tileset.h"

using namespace mapcore;
namespace fs = std::filesystem;

namespace {

class App : public ::testing::Test {
protected:
    // The folder member is declared before app and is therefore built first, so its path is valid
    // here. The tilesets are written in the constructor body, before a test calls startUp() or
    // loadTileset().
    App() : app(appbase::ProgramFolder(dir.path()))
    {
        fs::create_directories(dir / "Tilesets");
        writeTileset("default.vtl", 3);
        writeTileset("big.vtl", 5);
    }

    // A new tileset already holds tile 0, so the loop starts at 1 and the argument is the total
    // count. Tile i gets default layer i mod 8, and only tile 2 starts a smart group; the picking
    // and painting tests rely on both.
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
    // Only the file name of the path is used. Five tiles prove that the file in Tilesets was read
    // and not the one named by the full path.
    EXPECT_TRUE(app.loadTileset((dir / "elsewhere" / "big.vtl").string(), prompts));
    EXPECT_EQ(app.tileset().tileCount(), 5u);
    EXPECT_TRUE(app.loadTileset("..\\..\\x\\default.vtl", prompts));  // backslashes split too
    EXPECT_EQ(app.tileset().tileCount(), 3u);
    // An empty name falls back to the default tileset.
    EXPECT_TRUE(app.loadTileset("", prompts));
    EXPECT_EQ(app.loadedTilesetName(), "default.vtl");
}

TEST_F(App, MissingOrDamagedTilesetKeepsTheLoadedOne)
{
    // Five tiles are loaded first, so that a replaced tileset would show in the count at the end.
    ASSERT_TRUE(app.loadTileset("big.vtl", prompts));
    EXPECT_FALSE(app.loadTileset("nothing.vtl", prompts));
    EXPECT_EQ(app.loadedTilesetName(), "nothing.vtl");  // the name asked for is kept
    EXPECT_TRUE(prompts.errors.empty());                // a missing file is no error

    auto bytes = fileBytes(dir / "Tilesets" / "big.vtl");
    bytes.resize(bytes.size() - 400);  // cut into the last tile
    writeBytes(dir / "Tilesets" / "cut.vtl", bytes);
    // Unlike a missing file, a damaged one is reported to the user, with its name in the message.
    EXPECT_FALSE(app.loadTileset("cut.vtl", prompts));
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("cut.vtl"), std::string::npos);
    EXPECT_EQ(app.tileset().tileCount(), 5u);
}

TEST_F(App, PickingTilesUsesTheirRecords)
{
    app.startUp(prompts);
    // Tile 2 starts a smart group and so switches to the smart tool; tile 1 does not and switches
    // back to drawing.
    EXPECT_TRUE(app.pickPaletteTile(2));
    EXPECT_EQ(app.tools().tool, Tool::Smart);
    EXPECT_TRUE(app.pickPaletteTile(1));
    EXPECT_EQ(app.tools().tool, Tool::Draw);
    // The tileset holds tiles 0 to 2, so 3 is the first index past its end.
    EXPECT_FALSE(app.pickPaletteTile(3));
    EXPECT_FALSE(app.tileTraits(3).exists);

    app.selection() = {4, 4, 4, 4};
    EXPECT_EQ(app.releaseOnGrid(), Repaint::Selection);  // Auto Layering: tile 1 goes to layer 1
    EXPECT_EQ(app.document().level().tileIndex(4, 4, 1), 1);
    app.setBackgroundToCurrentTile();
    EXPECT_EQ(app.document().level().background(), 1);
}

TEST_F(App, MapletSetLifecycle)
{
    app.startUp(prompts);
    EXPECT_FALSE(app.canGenerateRandomMap());  // no default set in this program folder
    EXPECT_EQ(app.mapletSet().tilesetName(), "default.vtl");

    prompts.saveChoices = {std::nullopt};
    EXPECT_FALSE(app.saveMapletSet(prompts));  // cancelled: nothing written, still disabled
    EXPECT_FALSE(app.canGenerateRandomMap());

    // The name is given without an extension, and .set is added on saving.
    prompts.saveChoices = {dir / "mine"};
    ASSERT_TRUE(app.saveMapletSet(prompts));
    EXPECT_EQ(app.mapletSetFileName(), dir / "mine.set");
    // The size does not depend on the content: this set is still empty. The test with the damaged
    // set uses a file that is one byte shorter.
    EXPECT_EQ(fileBytes(dir / "mine.set").size(), 396998u);
    EXPECT_TRUE(app.canGenerateRandomMap());
    app.newMapletSet();
    // Generating becomes possible with a saved set and is switched off again by a new one, even
    // though the file name stays.
    EXPECT_FALSE(app.canGenerateRandomMap());
    EXPECT_EQ(app.mapletSetFileName(), dir / "mine.set");  // New keeps the name
}

TEST_F(App, LoadingASetComparesTheTilesetNameIgnoringCase)
{
    app.startUp(prompts);
    // The name differs from the loaded tileset in case only, so loading this set must leave the
    // tileset alone. Three tiles afterwards show that the file with seven was not read.
    auto set = MapletSet::createNew("DEFAULT.VTL");
    set.save(dir / "upper.set");
    writeTileset("DEFAULT.VTL", 7);  // would be read if the names were compared exactly
    ASSERT_TRUE(app.loadMapletSet(dir / "upper.set", prompts));
    EXPECT_EQ(app.tileset().tileCount(), 3u);

    // Here the name really differs, so the set brings its own tileset with it.
    MapletSet::createNew("big.vtl").save(dir / "big.set");
    ASSERT_TRUE(app.loadMapletSet(dir / "big.set", prompts));
    EXPECT_EQ(app.tileset().tileCount(), 5u);
    EXPECT_EQ(app.loadedTilesetName(), "big.vtl");
}

TEST_F(App, DamagedSetIsRefusedAndTheSetStays)
{
    app.startUp(prompts);
    // One changed byte sets this set apart from a fresh one, so the comparison below would also
    // notice if a failed load had reset it.
    app.mapletSet().maplet(2, 3)[0] = 7;
    auto before = app.mapletSet();
    // This is one byte short of a full set file.
    writeBytes(dir / "bad.set", std::vector<std::uint8_t>(396997, 1));
    EXPECT_FALSE(app.loadMapletSet(dir / "bad.set", prompts));
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("bad.set"), std::string::npos);
    EXPECT_TRUE(app.mapletSet() == before);
    EXPECT_TRUE(app.mapletSetFileName().empty());
}

TEST_F(App, MapletEditorPaintsAndErases)
{
    app.startUp(prompts);  // tile 1 has default layer 1 in this tileset
    app.setEditorTile(1);
    app.paintMaplet({0, 0, 2, 2});  // Auto-Layering
    // This refers to the bytes of the set itself and not to a copy, so the later paint calls show
    // through it.
    auto maplet = app.mapletSet().maplet(1, 1);
    // Each layer slot takes four bytes, so +4 is layer 1, the default layer of tile 1. The eight
    // slots make 32 bytes a cell.
    EXPECT_EQ(maplet[mapletCellOffset(2, 2) + 4], 1);
    // Values below 8 name a fixed layer, here slot 2 at +8, whatever the tile's default layer is.
    // The value 8 further down means Auto-Layering.
    app.mapletSet().setEditorLayer(2);
    app.paintMaplet({0, 0, 2, 2});
    EXPECT_EQ(maplet[mapletCellOffset(1, 1) + 8], 1);

    app.setEditorTile(0);
    app.paintMaplet({0, 0, 0, 0});  // tile 0 on "Layer 3" empties slot 2 only
    EXPECT_EQ(maplet[mapletCellOffset(0, 0) + 8], 0);
    EXPECT_EQ(maplet[mapletCellOffset(0, 0) + 4], 1);
    app.mapletSet().setEditorLayer(8);
    app.paintMaplet({0, 0, 2, 2});  // tile 0 under Auto-Layering empties everything
    // Checks all 32 bytes of the nine cells, so that leftovers in any slot are noticed.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            for (int b = 0; b < 32; ++b) ASSERT_EQ(maplet[mapletCellOffset(c, r) + b], 0);

    // 300 & 0xFF is 44, so the two values differ and neither can stand in for the other.
    app.setEditorTile(300);  // the record holds the low byte, the editor the whole index
    EXPECT_EQ(app.editorTile(), 300);
    EXPECT_EQ(app.mapletSet().editorTile(), 300 & 0xFF);
}

TEST_F(App, GenerateTakesNoSnapshotButInsertDoes)
{
    app.startUp(prompts);
    // All 81 maplets get the same first cell, so the result can be predicted whichever one is
    // drawn at random.
    for (int p = 1; p <= 9; ++p)
        for (int n = 1; n <= 9; ++n) app.mapletSet().maplet(p, n)[0] = 2;  // every maplet's first cell
    app.pickPaletteTile(1);
    app.selection() = {0, 0, 0, 0};
    app.releaseOnGrid();  // a tool action with its snapshot
    // The tool action has set the flag; clearing it lets the check below see what generation alone
    // does to it.
    app.document().setModified(false);
    app.generateRandomMap();
    EXPECT_EQ(app.document().level().tileIndex(12, 12, 0), 2);
    EXPECT_FALSE(app.document().modified());
    // Generation took no snapshot of its own, so one undo removes both the generated tiles and the
    // tool action before them.
    undo(app.document());  // back to the state before the tool action, not before generation
    EXPECT_EQ(app.document().level().tileIndex(12, 12, 0), 0);

    app.selection() = {30, 30, 30, 30};
    app.insertRandomMaplet();
    EXPECT_EQ(app.document().level().tileIndex(30, 30, 0), 2);
    // Inserting a single maplet counts as an edit: it sets the flag and can be undone by itself.
    EXPECT_TRUE(app.document().modified());
    undo(app.document());
    EXPECT_EQ(app.document().level().tileIndex(30, 30, 0), 0);
}
