// Export: one PNG file per tile, named after the tile, always inside the chosen folder.

#include <gtest/gtest.h>

#include "png_fixtures.h"
#include "tile_test_support.h"
#include "tilesetdoc/export_tiles.h"
#include "tilesetdoc/tileset_document.h"

using namespace tiletest;
using tilelib::PngImage;
using tilesetdoc::exportFileName;

// Runs the tile export through a document with scripted prompts and also by direct calls, then
// reads the PNG files back and compares them with the tiles in memory. A folder answer has to be
// queued before exportTiles is called, because an empty queue counts as a cancelled dialog. The
// recording view shows how the export reports its progress. The name test works on paths alone and
// touches no disk.
TEST(Export, WritesOneFilePerTileTheBlankOneIncluded)
{
    ScratchFolder folder;
    fs::create_directory(folder / "out");
    ScriptedPrompts prompts;
    RecordingView view;
    tilesetdoc::TilesetDocument doc;
    doc.setView(&view);
    prompts.filesAnswers.push_back({writePng(folder / "grass.png", fixtures::patterned(16, 16, false, 1)),
                                    writePng(folder / "glass.png", fixtures::patterned(16, 16, true, 2))});
    doc.add(prompts);
    // The add above recorded its own progress, so it is cleared to leave only the export's entries
    // for the exact comparison below.
    view.progress.clear();

    prompts.folderAnswers.push_back(folder / "out");
    EXPECT_EQ(doc.exportTiles(prompts), 3u);
    EXPECT_EQ(prompts.folderTitles, (std::vector<std::string>{"Select The Folder You Wish Tileset PNG Files Exported."}));
    // The start entry carries the last index, not the count: three tiles give "start 2" and steps
    // 0 to 2.
    EXPECT_EQ(view.progress, (std::vector<std::string>{"start 2", "step 0", "step 1", "step 2", "end"}));
    for (std::size_t i = 0; i < 3; ++i) {
        fs::path file = folder / "out" / (doc.tileset().props(i).tileName() + ".png");
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(PngImage::loadFile(file), doc.tileset().image(i));
    }
    EXPECT_TRUE(fs::exists(folder / "out" / "Blank.png"));

    // The first export used up the one queued folder, so this call finds no answer.
    EXPECT_EQ(doc.exportTiles(prompts), 0u);  // cancelled
}

TEST(Export, EqualNamesWriteOneFileAndTheLaterTileWins)
{
    ScratchFolder folder;
    tilelib::Tileset t = tilelib::Tileset::createNew();
    tilelib::TTileProperties p;
    p.setTileName("same");
    t.appendTile(fixtures::patterned(4, 4, false, 1), p);
    t.appendTile(fixtures::patterned(4, 4, false, 2), p);
    tilesetdoc::exportTiles(t, folder.path());
    // Index 0 is the blank tile, so the appended ones are 1 and 2. Both map to same.png, and tile
    // 2 is written last.
    EXPECT_EQ(PngImage::loadFile(folder / "same.png"), t.image(2));
}

TEST(Export, NamesNeverLeadOutOfTheFolder)
{
    const fs::path folder = "/data/out";
    struct Case {
        std::string name;
        std::string file;
    };
    // Slash, backslash and NUL each become an underscore while dots stay, so ".." plus ".png"
    // gives "...png". The NUL case passes its length of 4, since a plain literal would end after
    // the "a".
    const Case cases[] = {
        {"Blank", "Blank.png"},
        {"", ".png"},
        {"..", "...png"},
        {"../../etc/passwd", ".._.._etc_passwd.png"},
        {"..\\..\\win", ".._.._win.png"},
        {"/abs", "_abs.png"},
        {std::string("a\0/b", 4), "a__b.png"},
        {"Caf\xe9", "Caf\xc3\xa9.png"},  // Windows-1252 name, UTF-8 file name
    };
    for (const auto& c : cases) {
        fs::path p = exportFileName(folder, c.name);
        EXPECT_EQ(p.parent_path(), folder) << c.name;
        EXPECT_EQ(p.filename().string(), c.file) << c.name;
    }
}

TEST(Export, AFileThatCannotBeWrittenStopsWithTheErrorAndHidesTheProgress)
{
    ScratchFolder folder;
    ScriptedPrompts prompts;
    RecordingView view;
    tilesetdoc::TilesetDocument doc;
    doc.setView(&view);
    // This folder is never created, so the very first file, Blank.png, already fails and the count
    // stays 0.
    prompts.folderAnswers.push_back(folder / "no such folder");
    EXPECT_EQ(doc.exportTiles(prompts), 0u);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("Blank.png"), std::string::npos) << prompts.errors[0];
    EXPECT_EQ(view.progress.back(), "end");
}
