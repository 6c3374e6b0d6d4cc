// The Tile menu: Add, Insert, Remove, Move Up/Down, Rotate, with their IDs, names and limits.

#include <gtest/gtest.h>

#include <fstream>

#include "png_fixtures.h"
#include "tile_test_support.h"
#include "tilesetdoc/tileset_document.h"

using namespace tiletest;
using tilesetdoc::TilesetDocument;

namespace {

// Runs the tile commands on a document whose dialogs are answered from queues and whose view
// records progress and refreshes. A test queues the files, calls the command and then compares
// names, IDs, images and header counts. Images and records are kept in parallel, so the tests
// check that both change together. Index 0 is the blank tile, which stays first and cannot be
// moved, rotated or removed. IDs come from the header's last ID, not from the position of a tile.
class TileCommands : public ::testing::Test {
protected:
    // The view is attached before a test body starts, so progress and refreshes are recorded from
    // the first command on.
    TileCommands() { doc.setView(&view); }

    fs::path png(const std::string& name, int w = 16, int h = 16, int seed = 0)
    {
        return writePng(folder / name, fixtures::patterned(w, h, false, seed));
    }
    // Adds the files through the Add command.
    void add(std::vector<fs::path> files)
    {
        // The answer has to be in the queue before the command runs, or the command would see a
        // cancelled dialog.
        prompts.filesAnswers.push_back(std::move(files));
        doc.add(prompts);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> n;
        for (const auto& p : doc.tileset().tileProps()) n.push_back(p.tileName());
        return n;
    }
    std::vector<int> ids() const
    {
        std::vector<int> n;
        for (const auto& p : doc.tileset().tileProps()) n.push_back(p.tileId());
        return n;
    }

    // Members are destroyed in reverse order, so the document goes before the view it was given.
    ScratchFolder folder;
    ScriptedPrompts prompts;
    RecordingView view;
    TilesetDocument doc;
};

}  // namespace

TEST_F(TileCommands, NewDocumentHoldsOnlyTheBlankTile)
{
    ASSERT_EQ(doc.tileCount(), 1u);
    EXPECT_EQ(doc.tileset().props(0).tileName(), "Blank");
    EXPECT_EQ(doc.tileset().props(0).tileId(), 1);
    EXPECT_EQ(doc.tileset().header().lastTileId(), 1);
    EXPECT_EQ(doc.tileset().header().tileCount(), 1);
    EXPECT_EQ(doc.tileset().image(0).width(), 32);
    EXPECT_EQ(doc.caption(), "Vellmark Pro Tileset Editor (1 Tiles)");

    // With a tile added the last ID is 2, so the checks after newTileset prove a real reset to 1.
    add({png("a.png")});
    doc.newTileset();
    EXPECT_EQ(doc.tileCount(), 1u);
    EXPECT_EQ(doc.tileset().header().lastTileId(), 1);
}

TEST_F(TileCommands, AddGivesNamesAndIdsInDialogOrderAndNeverReusesAnId)
{
    add({png("stone wall.png"), png("door.v2.png"), png("Z.PNG")});
    // Only the last extension is dropped, so "door.v2.png" keeps its inner dot, and an upper-case
    // extension goes as well.
    EXPECT_EQ(names(), (std::vector<std::string>{"Blank", "stone wall", "door.v2", "Z"}));
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(doc.tileset().header().lastTileId(), 4);
    EXPECT_EQ(doc.tileset().header().tileCount(), 4);
    EXPECT_EQ(view.progress, (std::vector<std::string>{"start 2", "step 0", "step 1", "step 2", "end"}));
    EXPECT_EQ(doc.caption(), "Vellmark Pro Tileset Editor (4 Tiles)");

    ASSERT_TRUE(doc.remove(2, prompts));  // the tile with ID 3
    EXPECT_EQ(doc.tileset().header().lastTileId(), 4);
    add({png("e.png")});
    // The next ID is the last ID plus one, 4 + 1 = 5. The gap left by ID 3 stays open.
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(TileCommands, AddCutsLongNamesAndSquaresImages)
{
    std::string longName(140, 'n');
    // One file tests both rules: its name of 140 characters is cut to 128, and its 64x32 image is
    // padded to 64x64.
    add({png(longName + ".png", 64, 32)});
    EXPECT_EQ(doc.tileset().props(1).tileName(), std::string(128, 'n'));
    EXPECT_EQ(doc.tileset().image(1).width(), 64);
    EXPECT_EQ(doc.tileset().image(1).height(), 64);
    // Everything but ID and name starts at zero.
    auto bytes = doc.tileset().props(1).bytes();
    EXPECT_EQ(bytes[0] + bytes[4] + bytes[5] + bytes[6] + bytes[7], 0);
}

TEST_F(TileCommands, AddStopsAtAnUnreadableFileKeepingTheTilesBeforeIt)
{
    // The temporary stream below closes at the end of its statement, so the text is on disk before
    // the add reads it.
    fs::path bad = folder / "broken.png";
    { std::ofstream(bad) << "not a png"; }
    add({png("a.png"), bad, png("c.png")});
    // The add works file by file: "a" is already in, the broken file stops the run, and "c" is
    // never reached.
    EXPECT_EQ(names(), (std::vector<std::string>{"Blank", "a"}));
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find(bad.string()), std::string::npos) << prompts.errors[0];
    EXPECT_EQ(doc.tileset().header().tileCount(), 2);
    EXPECT_EQ(view.progress.back(), "end");  // the progress bar is hidden again

    add({folder / "missing.png"});
    // The error list grows across commands, so the second failed add makes it two.
    ASSERT_EQ(prompts.errors.size(), 2u);
    EXPECT_NE(prompts.errors[1].find("missing.png"), std::string::npos) << prompts.errors[1];
}

TEST_F(TileCommands, CancelledAddChangesNothing)
{
    // No answer was queued, so the dialog returns an empty list, and the add ends before it starts
    // any progress.
    EXPECT_EQ(doc.add(prompts), 0u);
    EXPECT_EQ(doc.tileCount(), 1u);
    EXPECT_TRUE(view.progress.empty());
}

TEST_F(TileCommands, InsertPutsEveryFileBeforeTheSelectedTileSoTheyEndReversed)
{
    add({png("old.png")});
    prompts.filesAnswers.push_back({png("A.png"), png("B.png")});
    // A goes to index 1, then B goes to index 1 and pushes A to 2 and "old" to 3. IDs follow the
    // order of handling, so A gets 3 and B gets 4.
    EXPECT_EQ(doc.insert(1, prompts), 2u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Blank", "B", "A", "old"}));
    EXPECT_EQ(ids(), (std::vector<int>{1, 4, 3, 2}));
}

TEST_F(TileCommands, RefusedCommandsDoNothingSilently)
{
    add({png("a.png", 16, 16, 1), png("b.png", 16, 16, 2)});
    // This is a copy, not a reference, so it keeps the images as they were before the refused
    // commands.
    const auto before = doc.tileset().tileImages();
    const int refreshes = view.refreshes;

    EXPECT_EQ(doc.insert(0, prompts), 0u);  // not in front of the blank tile
    EXPECT_EQ(doc.insert(3, prompts), 0u);  // selection past the last tile
    EXPECT_EQ(prompts.filesDialogs, 1);     // the Add only: refused inserts show no dialog
    // Moving tile 1 up would put it in front of the blank tile, so this is refused just like
    // moving the blank tile itself.
    EXPECT_FALSE(doc.moveUp(1));
    EXPECT_FALSE(doc.moveUp(0));
    EXPECT_FALSE(doc.moveDown(2));  // the last tile
    EXPECT_FALSE(doc.moveDown(0));
    EXPECT_FALSE(doc.moveDown(7));
    EXPECT_FALSE(doc.rotateRight(0, prompts));
    EXPECT_FALSE(doc.rotateLeft(5, prompts));
    EXPECT_FALSE(doc.remove(3, prompts));

    EXPECT_EQ(doc.tileset().tileImages(), before);
    EXPECT_EQ(names(), (std::vector<std::string>{"Blank", "a", "b"}));
    EXPECT_EQ(view.refreshes, refreshes);
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_TRUE(prompts.informations.empty());
}

TEST_F(TileCommands, RemoveOnTheBlankTileShowsTheMessageAndKeepsIt)
{
    EXPECT_FALSE(doc.remove(0, prompts));
    EXPECT_EQ(prompts.informations, (std::vector<std::string>{"The First/Blank Tile May Not Be Removed."}));
    EXPECT_EQ(doc.tileCount(), 1u);
}

TEST_F(TileCommands, MovesSwapImageAndRecordTogether)
{
    add({png("a.png", 16, 16, 1), png("b.png", 16, 16, 2), png("c.png", 16, 16, 3)});
    // The image is copied first, because after the move index 3 holds a different tile.
    const auto imageOfC = doc.tileset().image(3);
    ASSERT_TRUE(doc.moveUp(3));
    EXPECT_EQ(names(), (std::vector<std::string>{"Blank", "a", "c", "b"}));
    EXPECT_EQ(doc.tileset().image(2), imageOfC);
    EXPECT_EQ(doc.tileset().props(2).tileId(), 4);
    // The order is now a, c, b after the blank tile, so moving index 1 down swaps a with c.
    ASSERT_TRUE(doc.moveDown(1));
    EXPECT_EQ(names(), (std::vector<std::string>{"Blank", "c", "a", "b"}));
}

TEST_F(TileCommands, FourQuarterTurnsGiveBackTheSamePixels)
{
    prompts.filesAnswers.push_back({writePng(folder / "t.png", fixtures::patterned(24, 24, true, 3))});
    doc.add(prompts);
    // Image and record are copied before the first turn, since rotating replaces the image in the
    // document.
    const auto original = doc.tileset().image(1);
    const auto record = doc.tileset().props(1);

    ASSERT_TRUE(doc.rotateRight(1, prompts));
    EXPECT_NE(doc.tileset().image(1), original);
    // A quarter turn to the right moves the top-left pixel to the top-right corner.
    EXPECT_EQ(doc.tileset().image(1).colorRow(0)[3 * 23], original.colorRow(0)[0]);
    // Alpha has one byte per pixel, so the last column of the 24-pixel row is index 23, without
    // the factor 3 used for colour.
    EXPECT_EQ(doc.tileset().image(1).alphaRow(0)[23], original.alphaRow(0)[0]);
    // Three more turns make four in all, which is a full circle.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc.rotateRight(1, prompts));
    EXPECT_EQ(doc.tileset().image(1), original);

    ASSERT_TRUE(doc.rotateLeft(1, prompts));
    ASSERT_TRUE(doc.rotateRight(1, prompts));
    EXPECT_EQ(doc.tileset().image(1), original);
    // Rotation changes pixels only, so ID, name and flags must match the copy.
    EXPECT_EQ(doc.tileset().props(1), record);
}

TEST_F(TileCommands, RotatingAPaletteTileShowsTheFormatErrorAndKeepsTheTile)
{
    fs::path file = folder / "pal.png";
    // The image is square on purpose: padding would turn it into an RGB image, and the rotation
    // would then be accepted.
    fixtures::Bytes bytes = fixtures::encodeRaw(2, 2, 3, 8, {0, 1, 1, 0}, {255, 0, 0, 0, 0, 255});
    { std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }
    add({file});
    const auto before = doc.tileset().image(1);
    EXPECT_FALSE(doc.rotateRight(1, prompts));
    EXPECT_EQ(prompts.errors, (std::vector<std::string>{"Only COLOR_RGBALPHA and COLOR_RGB formats are supported"}));
    EXPECT_EQ(doc.tileset().image(1), before);
}
