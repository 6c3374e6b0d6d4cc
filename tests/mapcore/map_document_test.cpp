// The map document's New, Open, Save and Save As, with what each asks and what a failure
// leaves behind.

#include <gtest/gtest.h>

#include "mapcore/app/app_state.h"
#include "mapcore/document/map_document.h"
#include "mapcore/model/map_file.h"
#include "scripted_prompts.h"
#include "temp_folder.h"

using namespace mapcore;
using appbase::Answer;
namespace fs = std::filesystem;

namespace {

// Takes a map document through New, Open, Save and Save As on real files in a temporary folder,
// with scripted answers in place of dialogs. Tests queue the answers and chosen paths before the
// call that will ask for them, then check the map, its file name, the modified flag, the window
// title and the bytes on disk. The view is attached before the fixture's first newMap, so a
// repaint check needs a count taken just before the command. The last test starts a whole
// application state instead.
struct CountingView : DocumentView {
    int levelLists = 0, repaints = 0, cellSizes = 0, titles = 0;
    void levelListChanged() override { ++levelLists; }
    void mapChanged() override { ++repaints; }
    void cellSizeChanged() override { ++cellSizes; }
    void titleChanged() override { ++titles; }
};

class Document : public ::testing::Test {
protected:
    Document()
    {
        doc.setView(&view);
        doc.newMap(prompts);
    }

    // A modified map with something drawn on it.
    void scribble()
    {
        // A write into the level cannot reach the document's modified flag, so the next line sets
        // it by hand. Tests look for tile 12 in this cell to tell whether the drawing survived.
        doc.level().setTileIndex(5, 5, 0, 12);
        doc.setModified(true);
    }

    // Writes the file without going through doc, so the document's name, flag and title stay as
    // they were.
    void saveFixture(const fs::path& path, int levels, int cellSize = 32)
    {
        std::vector<TMap> list(static_cast<std::size_t>(levels), TMap("Saved"));
        writeMapFile(path, MapHeader::forNewMap(levels, cellSize), list);
    }

    TempFolder dir;
    ScriptedPrompts prompts;
    // Declared before doc and so destroyed after it, which keeps the pointer passed to setView
    // valid for as long as the document lives.
    CountingView view;
    MapDocument doc;
};

}  // namespace

TEST_F(Document, NewMapAsksOnlyWhenModified)
{
    doc.newMap(prompts);
    EXPECT_TRUE(prompts.questions.empty());

    scribble();
    prompts.answers = {appbase::Answer::No};
    doc.newMap(prompts);
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0], "The Current Map Has Been Modified. Do You Want To Save?");
    EXPECT_EQ(doc.levels().size(), 1u);
    EXPECT_EQ(doc.level().tileIndex(5, 5, 0), 0);
    EXPECT_FALSE(doc.modified());
}

TEST_F(Document, NewMapBuildsTheFirstLevelAndHeader)
{
    // Gives newMap something to clear: a second level, and a current index that would be out of
    // range in a map of one level.
    doc.levels().emplace_back("extra");
    doc.setCurrentLevel(1);
    doc.newMap(prompts);
    ASSERT_EQ(doc.levels().size(), 1u);
    EXPECT_EQ(doc.currentLevel(), 0);
    EXPECT_EQ(doc.level().title(), "Level 1");
    EXPECT_EQ(doc.level().levelId(), 1);
    EXPECT_TRUE(doc.level().showHidden());
    EXPECT_EQ(doc.header(), MapHeader::forNewMap(1, 32));
    EXPECT_TRUE(doc.fileName().empty());
}

TEST_F(Document, YesThenCancelledSaveDialogStillReplacesTheMap)
{
    scribble();
    prompts.answers = {appbase::Answer::Yes};
    // An empty choice stands for a cancelled dialog. It does not stop New: the drawing is dropped
    // and the flag cleared, as if the answer had been No.
    prompts.saveChoices = {std::nullopt};
    doc.newMap(prompts);
    EXPECT_EQ(prompts.saveDialogs, 1);
    EXPECT_EQ(doc.level().tileIndex(5, 5, 0), 0);
    EXPECT_FALSE(doc.modified());
}

TEST_F(Document, YesSavesUnderTheCurrentNameBeforeReplacing)
{
    // Gives the map a name first, so that Yes can save without a dialog.
    ASSERT_TRUE(doc.saveMap(dir / "keep.map", prompts));
    scribble();
    prompts.answers = {appbase::Answer::Yes};
    doc.newMap(prompts);
    // The document already shows the new map, so the drawing has to be read back from the file.
    EXPECT_EQ(readMapFile(dir / "keep.map").levels[0].tileIndex(5, 5, 0), 12);
}

TEST_F(Document, NewCommandResetsTitleAndRepaints)
{
    ASSERT_TRUE(doc.saveMap(dir / "a.map", prompts));
    EXPECT_EQ(doc.windowTitle(), "Vellmark Pro - a.map");
    int repaints = view.repaints;
    doc.newCommand(prompts);
    EXPECT_EQ(doc.windowTitle(), "Vellmark Pro");
    EXPECT_GT(view.repaints, repaints);
}

TEST_F(Document, SaveWithoutNameAndCancelWritesNothing)
{
    scribble();
    prompts.saveChoices = {std::nullopt};
    doc.saveCommand(prompts);
    EXPECT_EQ(prompts.saveDialogs, 1);
    // After a cancelled save the map still counts as modified and stays unnamed.
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(doc.windowTitle(), "Vellmark Pro");
    EXPECT_TRUE(doc.fileName().empty());
}

TEST_F(Document, CancelledSaveAsOnANamedMapWritesNothing)
{
    ASSERT_TRUE(doc.saveMap(dir / "a.map", prompts));
    // Taken before the drawing, so any write by the cancelled command would change the comparison.
    auto before = fileBytes(dir / "a.map");
    scribble();
    prompts.saveChoices = {std::nullopt};
    doc.saveAsCommand(prompts);
    EXPECT_EQ(fileBytes(dir / "a.map"), before);
    EXPECT_TRUE(doc.modified());
}

TEST_F(Document, SaveAsAddsTheDefaultExtensionAndSetsTitle)
{
    scribble();
    // The size must travel through the header into the file, which the last check reads back.
    doc.setCellSize(192);
    // Chosen without an extension; the document adds .map before it stores the name and sets the
    // title.
    prompts.saveChoices = {dir / "castle"};
    doc.saveAsCommand(prompts);
    EXPECT_EQ(prompts.lastDialog.filter, "Vellmark Map Files (*.map)|*.map");
    EXPECT_EQ(doc.fileName(), dir / "castle.map");
    EXPECT_EQ(doc.windowTitle(), "Vellmark Pro - castle.map");
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(readMapFile(dir / "castle.map").header.cellSize(), 192);
}

TEST_F(Document, OpenReplacesMapAndAppliesCellSize)
{
    saveFixture(dir / "big.map", 3, 192);
    doc.setCurrentLevel(0);
    ASSERT_TRUE(doc.openMap(dir / "big.map", prompts));
    EXPECT_EQ(doc.levels().size(), 3u);
    EXPECT_EQ(doc.currentLevel(), 0);
    EXPECT_EQ(doc.cellSize(), 192);
    EXPECT_EQ(doc.fileName(), dir / "big.map");
    EXPECT_EQ(doc.windowTitle(), "Vellmark Pro - big.map");
    // At least one call is asked for, not an exact number, because the fixture's own newMap ran
    // with this view attached.
    EXPECT_GE(view.cellSizes, 1);
}

TEST_F(Document, OpenThenCancelDetachesTheMapFromItsFile)
{
    ASSERT_TRUE(doc.saveMap(dir / "a.map", prompts));
    scribble();
    prompts.answers = {appbase::Answer::No};
    // The save question is answered before this dialog is cancelled. The drawing stays, but the
    // name and the flag are cleared, and the title keeps its separator with nothing after it.
    prompts.openChoices = {std::nullopt};
    doc.openCommand(prompts);
    EXPECT_EQ(doc.level().tileIndex(5, 5, 0), 12);
    EXPECT_TRUE(doc.fileName().empty());
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.windowTitle(), "Vellmark Pro - ");
}

TEST_F(Document, FailedOpenKeepsMapNameAndUnsavedState)
{
    ASSERT_TRUE(doc.saveMap(dir / "good.map", prompts));
    scribble();
    // auto makes full copies here, so the later comparison is with the state before the failed
    // open and not with the document itself.
    auto levelsBefore = doc.levels();
    auto headerBefore = doc.header();
    // 500 zero bytes are shorter than the 1180-byte header and carry no signature, so the reader
    // refuses them.
    writeBytes(dir / "bad.map", std::vector<std::uint8_t>(500, 0));

    // Declining the save leaves the modified flag to the outcome of the open; since that fails,
    // the flag must still be set.
    prompts.answers = {appbase::Answer::No};
    EXPECT_FALSE(doc.openMap(dir / "bad.map", prompts));
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("bad.map"), std::string::npos);
    EXPECT_EQ(doc.levels(), levelsBefore);
    EXPECT_EQ(doc.header(), headerBefore);
    EXPECT_EQ(doc.fileName(), dir / "good.map");
    EXPECT_TRUE(doc.modified());  // the unsaved change still counts
    EXPECT_EQ(doc.windowTitle(), "Vellmark Pro - good.map");
}

TEST_F(Document, ReadOnlyMapOpensButCannotBeSavedOver)
{
    saveFixture(dir / "ro.map", 1);
    auto before = fileBytes(dir / "ro.map");
    // Reading stays allowed, so the open succeeds and only the save over the file is refused.
    fs::permissions(dir / "ro.map", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(doc.openMap(dir / "ro.map", prompts));
    scribble();
    EXPECT_FALSE(doc.saveMap(doc.fileName(), prompts));
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find("ro.map"), std::string::npos);
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(fileBytes(dir / "ro.map"), before);
}

TEST_F(Document, FailedSaveKeepsNameFlagAndPreviousFile)
{
    ASSERT_TRUE(doc.saveMap(dir / "a.map", prompts));
    scribble();
    // The parent folder does not exist, so the write fails; the new path must not replace the old
    // name.
    EXPECT_FALSE(doc.saveMap(dir / "no-such-folder" / "b.map", prompts));
    EXPECT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(doc.fileName(), dir / "a.map");
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(doc.windowTitle(), "Vellmark Pro - a.map");
    // No temporary files are left behind.
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

TEST(AppState, StartUpRunsOnceAndPointsDialogsAtFiles)
{
    AppState app(appbase::ProgramFolder("/opt/vellmark"));
    ScriptedPrompts prompts;
    EXPECT_TRUE(app.startUp(prompts));
    // A second call reports false, and the checks below see the state left by the first.
    EXPECT_FALSE(app.startUp(prompts));
    // The dialogs start in the Files folder below the program folder, not in the program folder
    // itself.
    EXPECT_EQ(app.document().openDialog().initialFolder, fs::path("/opt/vellmark/Files"));
    EXPECT_EQ(app.document().saveDialog().initialFolder, fs::path("/opt/vellmark/Files"));
    EXPECT_EQ(app.document().level().levelId(), 1);
    EXPECT_EQ(app.document().windowTitle(), "Vellmark Pro");
}
