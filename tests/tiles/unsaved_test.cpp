// The tileset editor's unsaved changes: which commands leave work that closing would lose,
// what clears them, and the question before closing with its three answers.

#include <gtest/gtest.h>

#include <functional>

#include "png_fixtures.h"
#include "tile_test_support.h"
#include "tilesetdoc/tileset_document.h"

using namespace tiletest;
using appbase::Answer;
using tilesetdoc::TilesetDocument;

namespace {

class Unsaved : public ::testing::Test {
protected:
    Unsaved()
    {
        // A multiple selection is one entry in filesAnswers, a list of paths, while single-file
        // dialogs draw on fileAnswers. After add() the tileset holds the blank tile at 0 and the
        // two pictures at 1 and 2.
        prompts.filesAnswers.push_back({writePng(folder / "a.png", fixtures::patterned(16, 16, false, 1)),
                                        writePng(folder / "b.png", fixtures::patterned(16, 16, false, 2))});
        doc.add(prompts);
        // The assertions sit in a separate function because ASSERT_ macros return from where they
        // stand, which a constructor does not allow.
        save();
    }

    void save()
    {
        prompts.fileAnswers.push_back(folder / "set.vtl");
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(doc.saveAs(prompts));
        ASSERT_FALSE(doc.unsavedChanges());
    }

    ScratchFolder folder;
    ScriptedPrompts prompts;
    TilesetDocument doc;
};

// One command with the state it must leave, given that nothing was unsaved before it ran.
struct Case {
    const char* command;
    std::function<void(TilesetDocument&, ScriptedPrompts&)> run;
    bool unsaved;
};

}  // namespace

TEST_F(Unsaved, EachCommandSetsItOrNot)
{
    // The order matters, since the commands share one document. Remove takes tile 2 and leaves two
    // tiles, Add brings back a third, and Merge reads set.vtl as the previous row's save left it.
    const Case cases[] = {
        {"Rotate Right", [](TilesetDocument& d, ScriptedPrompts& p) { d.rotateRight(1, p); }, true},
        {"Rotate Left on the blank tile", [](TilesetDocument& d, ScriptedPrompts& p) { d.rotateLeft(0, p); }, false},
        {"Move Down", [](TilesetDocument& d, ScriptedPrompts&) { d.moveDown(1); }, true},
        {"Move Up on tile 1", [](TilesetDocument& d, ScriptedPrompts&) { d.moveUp(1); }, false},
        {"Remove", [](TilesetDocument& d, ScriptedPrompts& p) { d.remove(2, p); }, true},
        {"Remove the blank tile", [](TilesetDocument& d, ScriptedPrompts& p) { d.remove(0, p); }, false},
        {"Add", [this](TilesetDocument& d, ScriptedPrompts& p) {
             p.filesAnswers.push_back({writePng(folder / "c.png", fixtures::patterned(8, 8, false, 3))});
             d.add(p);
         }, true},
        {"Add cancelled", [](TilesetDocument& d, ScriptedPrompts& p) { d.add(p); }, false},
        {"Tile properties changed", [](TilesetDocument& d, ScriptedPrompts&) {
             auto fields = d.tileFields(1);
             // Flipping the value guarantees a real change whatever the tile had before, in
             // contrast to the next case, which stores the same fields again.
             fields.hidden = !fields.hidden;
             d.storeTileFields(1, fields);
         }, true},
        {"Tile properties confirmed unchanged",
         [](TilesetDocument& d, ScriptedPrompts&) { d.storeTileFields(1, d.tileFields(1)); }, false},
        {"Tileset properties changed", [](TilesetDocument& d, ScriptedPrompts&) {
             auto fields = d.tilesetFields();
             fields.author = "Someone";
             d.storeTilesetFields(fields);
         }, true},
        {"Merge", [this](TilesetDocument& d, ScriptedPrompts& p) {
             p.fileAnswers.push_back(folder / "set.vtl");
             d.merge(p);
         }, true},
        {"Export", [this](TilesetDocument& d, ScriptedPrompts& p) {
             p.folderAnswers.push_back(folder.path());
             // Exporting writes files but does not alter the tileset, so it leaves nothing to
             // save.
             d.exportTiles(p);
         }, false},
    };
    for (const auto& c : cases) {
        // The trace adds the command's name to a failure message, which would otherwise point to
        // the same line for all rows.
        SCOPED_TRACE(c.command);
        c.run(doc, prompts);
        EXPECT_EQ(doc.unsavedChanges(), c.unsaved);
        // Saving resets the state, so the next row sees the effect of its own command alone.
        save();
    }
}

TEST_F(Unsaved, NewAndOpenClearIt)
{
    doc.rotateRight(1, prompts);
    doc.newTileset();
    EXPECT_FALSE(doc.unsavedChanges());
    doc.moveDown(1);  // nothing to move: one tile
    EXPECT_FALSE(doc.unsavedChanges());
    // a.png was written by the fixture's constructor and is still in the folder.
    prompts.filesAnswers.push_back({folder / "a.png"});
    doc.add(prompts);
    ASSERT_TRUE(doc.unsavedChanges());
    ASSERT_TRUE(doc.openFile(folder / "set.vtl", prompts));
    EXPECT_FALSE(doc.unsavedChanges());
    EXPECT_TRUE(prompts.questions.empty());  // neither asks: only closing does
}

TEST_F(Unsaved, CloseQuestionAnswers)
{
    EXPECT_TRUE(doc.confirmClose(prompts));  // nothing to lose: no question
    EXPECT_TRUE(prompts.questions.empty());

    struct Row {
        Answer answer;
        std::optional<fs::path> saveChoice;
        bool mayClose;
        bool stillUnsaved;
    };
    const Row rows[] = {
        {Answer::Cancel, std::nullopt, false, true},
        {Answer::No, std::nullopt, true, true},
        {Answer::Yes, std::nullopt, false, true},            // the save dialog was cancelled
        {Answer::Yes, folder / "chosen.vtl", true, false},  // saved
    };
    for (const auto& row : rows) {
        doc.newTileset();  // no file name: Yes shows the save dialog
        doc.storeTilesetFields({"Author", "", "", ""});
        // Fresh prompts for each row keep unused answers and recorded questions from leaking into
        // the next.
        ScriptedPrompts asked;
        asked.answers = {row.answer};
        // Without a queued file the save dialog counts as cancelled, and then Yes must not let the
        // window close.
        if (row.saveChoice) asked.fileAnswers.push_back(*row.saveChoice);
        EXPECT_EQ(doc.confirmClose(asked), row.mayClose);
        EXPECT_EQ(asked.questions, std::vector<std::string>{tilesetdoc::kCloseQuestion});
        // After No the changes are still marked unsaved: closing is allowed, but nothing was
        // written.
        EXPECT_EQ(doc.unsavedChanges(), row.stillUnsaved);
    }
    EXPECT_TRUE(fs::exists(folder / "chosen.vtl"));
}
