// The File menu: Open, Merge, Save, Save As, and what a failed load or save leaves behind.

#include <gtest/gtest.h>

#include <fstream>

#include "png_fixtures.h"
#include "tile_test_support.h"
#include "appbase/file_io.h"
#include "tilesetdoc/tile_files.h"
#include "tilesetdoc/tileset_document.h"

using namespace tiletest;
using tilelib::Tileset;
using tilesetdoc::TilesetDocument;

namespace {

// A tileset file of `count` tiles (the blank one included) with the given author.
fs::path makeTileset(const fs::path& file, std::size_t count, const std::string& author, int seed)
{
    // The arguments can be traced in the result: count 5 and author "bob" give the blank tile plus
    // bob1 to bob4 with ids 101 to 104. Tests rely on this to tell which file a tile came from.
    Tileset t = Tileset::createNew();
    t.header().setAuthor(author);
    t.header().setWebsite("https://" + author + ".example");
    for (std::size_t i = 1; i < count; ++i) {
        tilelib::TTileProperties p;
        p.setTileName(author + std::to_string(i));
        p.setTileId(static_cast<std::uint16_t>(100 + i));
        // Adding i to the seed varies the picture from tile to tile, and widely spaced seeds, such
        // as 0 and 50, keep the seeds of two files apart.
        t.appendTile(fixtures::patterned(8, 8, i % 2 == 0, seed + static_cast<int>(i)), p);
    }
    // This is one above the highest id given out: 105 for a count of 5, while the tiles end at
    // 104.
    t.header().setLastTileId(static_cast<std::uint16_t>(100 + count));
    t.save(file);
    return file;
}

std::vector<std::uint8_t> bytesOf(const fs::path& file) { return appbase::readWholeFile(file); }

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the caller goes on. Opening it this way replaces the old content.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class FileCommands : public ::testing::Test {
protected:
    // The document is handed the view's address. Members are destroyed in reverse order, so doc,
    // declared last, goes before the view does.
    FileCommands() { doc.setView(&view); }
    ScratchFolder folder;
    ScriptedPrompts prompts;
    RecordingView view;
    TilesetDocument doc;
};

}  // namespace

TEST_F(FileCommands, OpenTakesTheFileAndShowsItsPathInTheCaption)
{
    fs::path file = makeTileset(folder / "ten.vtl", 10, "ann", 0);
    // Answers are queued ahead of the command that asks for them. A file dialog that finds the
    // queue empty counts as cancelled.
    prompts.fileAnswers.push_back(file);
    ASSERT_TRUE(doc.open(prompts));
    EXPECT_EQ(doc.tileCount(), 10u);
    EXPECT_EQ(doc.fileName(), file);
    EXPECT_EQ(doc.caption(), "Vellmark Pro Tileset Editor - " + file.string() + " (10 Tiles)");
    EXPECT_GT(view.refreshes, 0);
}

TEST_F(FileCommands, FailedOpenLeavesTheDocumentAsItWasSoSaveCannotHitTheDamagedFile)
{
    fs::path good = makeTileset(folder / "good.vtl", 3, "ann", 0);
    prompts.fileAnswers.push_back(good);
    ASSERT_TRUE(doc.open(prompts));
    // These are taken by value before the failing open, so the comparisons below are with the
    // earlier state and not with the document itself.
    const auto before = doc.tileset().tileImages();
    const auto header = doc.tileset().header();

    // A file cut short in its fourth tile: header and three tiles would read fine.
    fs::path damaged = makeTileset(folder / "damaged.vtl", 6, "bob", 7);
    auto bytes = bytesOf(damaged);
    // The cut is at the end, so the header at the front is intact and still promises 6 tiles.
    bytes.resize(bytes.size() - 400);
    writeBytes(damaged, bytes);

    prompts.fileAnswers.push_back(damaged);
    EXPECT_FALSE(doc.open(prompts));
    ASSERT_EQ(prompts.errors.size(), 1u);
    // The message has to name the file that failed, not the one that is still open.
    EXPECT_NE(prompts.errors[0].find("damaged.vtl"), std::string::npos);
    EXPECT_EQ(doc.fileName(), good);
    EXPECT_EQ(doc.tileset().tileImages(), before);
    EXPECT_EQ(doc.tileset().header(), header);

    // No answer is queued here: the document still has its old name, so saving goes to good.vtl
    // without asking.
    ASSERT_TRUE(doc.save(prompts));
    EXPECT_EQ(bytesOf(damaged), bytes);  // untouched
    EXPECT_EQ(Tileset::load(good).tileCount(), 3u);
}

TEST_F(FileCommands, FailedMergeLeavesTheDocumentAsItWas)
{
    fs::path damaged = makeTileset(folder / "damaged.vtl", 4, "bob", 7);
    auto bytes = bytesOf(damaged);
    // A single missing byte must be enough to reject the file, even though nearly everything in it
    // can be read.
    bytes.resize(bytes.size() - 1);
    writeBytes(damaged, bytes);
    const auto header = doc.tileset().header();
    prompts.fileAnswers.push_back(damaged);
    EXPECT_FALSE(doc.merge(prompts));
    // The document was never given a file, so it must still be the new tileset with its blank
    // tile, with nothing appended from the damaged one.
    EXPECT_EQ(doc.tileCount(), 1u);
    EXPECT_EQ(doc.tileset().header(), header);
    EXPECT_EQ(prompts.errors.size(), 1u);
}

TEST_F(FileCommands, MergeAppendsTilesAndTakesTheMergedFilesHeader)
{
    prompts.fileAnswers.push_back(makeTileset(folder / "ten.vtl", 10, "ann", 0));
    ASSERT_TRUE(doc.open(prompts));
    // The other seed and author make the merged tiles distinguishable from the ten already loaded.
    fs::path five = makeTileset(folder / "five.vtl", 5, "bob", 50);
    prompts.fileAnswers.push_back(five);
    ASSERT_TRUE(doc.merge(prompts));

    EXPECT_EQ(doc.tileCount(), 15u);
    EXPECT_EQ(doc.fileName(), folder / "ten.vtl");  // the document keeps its file
    EXPECT_EQ(doc.tileset().header().author(), "bob");
    EXPECT_EQ(doc.tileset().header().website(), "https://bob.example");
    // makeTileset gave the merged file 100 + 5 and the open one 100 + 10. The merged value wins
    // although it is the smaller.
    EXPECT_EQ(doc.tileset().header().lastTileId(), 105);
    EXPECT_EQ(doc.tileset().props(10).tileName(), "Blank");  // the merged file's blank tile comes along
    EXPECT_EQ(doc.tileset().props(14).tileName(), "bob4");
    // Merged tiles follow the existing ten, so index 14 is tile 14 - 10 = 4 of the second file.
    EXPECT_EQ(doc.tileset().image(14), Tileset::load(five).image(4));

    ASSERT_TRUE(doc.save(prompts));
    Tileset saved = Tileset::load(folder / "ten.vtl");
    EXPECT_EQ(saved.tileCount(), 15u);
    // The header came from a file of 5 tiles, so the count written must be taken from the merged
    // tileset and not from that header.
    EXPECT_EQ(saved.header().tileCount(), 15);
    EXPECT_EQ(saved.header().author(), "bob");
}

TEST_F(FileCommands, SavingAVersionOneTilesetNumbersItsTiles)
{
    fs::path file = makeTileset(folder / "old.vtl", 4, "ann", 0);
    auto bytes = bytesOf(file);
    // Just the version byte is changed. Tiles 1 to 3 still carry the ids 101 to 103 that
    // makeTileset wrote.
    bytes[tilelib::TilesetHeader::kVersionOffset] = 1;
    writeBytes(file, bytes);

    prompts.fileAnswers.push_back(file);
    ASSERT_TRUE(doc.open(prompts));
    ASSERT_TRUE(doc.save(prompts));
    Tileset saved = Tileset::load(file);
    EXPECT_EQ(saved.header().version(), 2);
    EXPECT_EQ(saved.header().lastTileId(), 4);
    // Ids now run from 1, blank tile included: tile 3, written as 103, comes back as 4. That
    // matches the last id in the header.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(saved.props(i).tileId(), i + 1);
}

TEST_F(FileCommands, SaveOfANewTilesetAsksForANameAndAddsTheExtension)
{
    EXPECT_FALSE(doc.save(prompts));  // cancelled: nothing written, no name taken
    EXPECT_TRUE(doc.fileName().empty());
    ASSERT_EQ(prompts.saveDialogs.size(), 1u);
    EXPECT_EQ(prompts.saveDialogs[0].defaultExtension, "vtl");

    // The chosen name has no extension; the document must add it both to the file on disk and to
    // the name it remembers.
    prompts.fileAnswers.push_back(folder / "fresh");
    ASSERT_TRUE(doc.save(prompts));
    EXPECT_EQ(doc.fileName(), folder / "fresh.vtl");
    EXPECT_EQ(Tileset::load(folder / "fresh.vtl").props(0).tileName(), "Blank");
    // The blank-only tileset: header, one PNG, one record.
    EXPECT_EQ(fs::file_size(folder / "fresh.vtl"),
              1116 + doc.tileset().image(0).encode().size() + tilelib::TTileProperties::kSize);

    ASSERT_TRUE(doc.save(prompts));  // now without a dialog
    // The two dialogs are the cancelled one and the one answered with "fresh"; the third save adds
    // none.
    EXPECT_EQ(prompts.saveDialogs.size(), 2u);
}

TEST_F(FileCommands, SaveAsPresetsTheCurrentNameAndMovesTheDocumentToTheNewOne)
{
    fs::path first = makeTileset(folder / "first.vtl", 2, "ann", 0);
    prompts.fileAnswers.push_back(first);
    ASSERT_TRUE(doc.open(prompts));
    prompts.fileAnswers.push_back(folder / "second.vtl");
    ASSERT_TRUE(doc.saveAs(prompts));
    // The dialog must be offered the old name, although the document has moved to the new one by
    // the time this is checked.
    EXPECT_EQ(prompts.saveDialogs.back().initialFile, first);
    EXPECT_EQ(doc.fileName(), folder / "second.vtl");
    EXPECT_EQ(Tileset::load(folder / "second.vtl").tileCount(), 2u);
}

TEST_F(FileCommands, FailedSaveKeepsTheOldFileAndTheDocumentsName)
{
    fs::path file = makeTileset(folder / "kept.vtl", 3, "ann", 0);
    prompts.fileAnswers.push_back(file);
    ASSERT_TRUE(doc.open(prompts));
    const auto before = bytesOf(file);

    // A directory of that name makes writing the file fail on whatever system the test runs,
    // without touching permissions.
    fs::create_directory(folder / "taken.vtl");  // a folder where the file should go
    prompts.fileAnswers.push_back(folder / "taken.vtl");
    EXPECT_FALSE(doc.saveAs(prompts));
    EXPECT_EQ(prompts.errors.size(), 1u);
    // The new name may be taken over only after the write has succeeded; otherwise the next save
    // would aim at the folder again.
    EXPECT_EQ(doc.fileName(), file);
    EXPECT_EQ(bytesOf(file), before);
    // No temporary file is left behind.
    std::size_t entries = 0;
    // The two entries are kept.vtl and the folder taken.vtl, so a leftover from the failed write
    // would make it three.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 2u);
}
