// Unsaved changes: which commands leave the map with work that closing would lose (also
// those that leave MapModified alone), what clears it, and the question before closing.

#include <gtest/gtest.h>

#include <functional>

#include "mapcore/app/app_state.h"
#include "mapcore/document/level_commands.h"
#include "mapcore/tools/clipboard_undo.h"
#include "scripted_prompts.h"
#include "temp_folder.h"

using namespace mapcore;
using appbase::Answer;
namespace fs = std::filesystem;

namespace {

class Unsaved : public ::testing::Test {
protected:
    Unsaved() : app(appbase::ProgramFolder(dir.path()))
    {
        doc().newMap(prompts);
        addLevel(doc());  // two levels, the second current
        // Unsaved work is found by comparing content, so a random map built from blank maplets
        // could equal the level it replaces and count as no change.
        for (int p = 1; p <= 9; ++p)
            for (int n = 1; n <= 9; ++n) app.mapletSet().maplet(p, n)[0] = 3;  // every maplet's first cell
        app.selection() = GridSelection::spanning(2, 2, 4, 3);
        app.tools().currentTile = 5;
        save();
    }

    MapDocument& doc() { return app.document(); }
    // A void function, because the ASSERT macros return without a value when they fail. They end
    // only save(), not the test that called it.
    void save()
    {
        ASSERT_TRUE(doc().saveMap(dir / "map.map", prompts));
        ASSERT_FALSE(doc().unsavedChanges());
    }

    // Declared before app, which is built from its path, and so destroyed after it: the folder is
    // there for the whole life of app.
    TempFolder dir;
    ScriptedPrompts prompts;
    AppState app;
};

// The two flags are checked apart: modified is what New and Open go by, unsaved is what closing
// asks about. In the rows below modified never stands without unsaved.
struct Case {
    const char* command;
    std::function<void(AppState&, appbase::Prompts&)> run;
    bool modified;  // MapModified, as the commands have always set it
    bool unsaved;
};

}  // namespace

TEST_F(Unsaved, EachCommandSetsItOrNot)
{
    auto withTool = [](Tool tool) {
        // Captured by value, since withTool has returned by the time the row runs and a reference
        // to its parameter would dangle.
        return [tool](AppState& a, appbase::Prompts&) {
            a.tools().tool = tool;
            a.releaseOnGrid();
        };
    };
    const Case cases[] = {
        {"Draw Tool", withTool(Tool::Draw), true, true},
        {"Eraser Tool on an empty area", withTool(Tool::Eraser), true, true},  // MapModified alone counts
        {"Selection Tool", withTool(Tool::Selection), false, false},
        {"Cut", [](AppState& a, appbase::Prompts&) { cutRegion(a.document(), a.selection(), 8); }, true, true},
        {"Copy", [](AppState& a, appbase::Prompts&) { copyRegion(a.document(), a.selection(), 8); }, false, false},
        {"Generate Random Map", [](AppState& a, appbase::Prompts&) { a.generateRandomMap(); }, false, true},
        {"Insert Random Maplet", [](AppState& a, appbase::Prompts&) { a.insertRandomMaplet(); }, true, true},
        {"Set Background", [](AppState& a, appbase::Prompts&) { a.setBackgroundToCurrentTile(); }, true, true},
        {"Add Level", [](AppState& a, appbase::Prompts&) { addLevel(a.document()); }, false, true},
        {"Insert Level", [](AppState& a, appbase::Prompts&) { insertLevel(a.document()); }, false, true},
        {"Delete Level", [](AppState& a, appbase::Prompts& p) { deleteLevel(a.document(), false, p); }, false, true},
        {"Move Level Up", [](AppState& a, appbase::Prompts&) { moveLevelUp(a.document()); }, false, true},
        {"Move Level Down on the last level",
         [](AppState& a, appbase::Prompts&) {
             // The last index is worked out when the row runs, because earlier rows add, insert
             // and delete levels.
             a.document().setCurrentLevel(static_cast<int>(a.document().levels().size()) - 1);
             moveLevelDown(a.document());
         },
         false, false},
        {"Previous Level", [](AppState& a, appbase::Prompts&) { previousLevel(a.document()); }, false, false},
        {"Map Properties",
         [](AppState& a, appbase::Prompts&) {
             auto names = layerNames(a.document());
             names[2] = "Walls";
             applyLayerNames(a.document(), names);
         },
         false, true},
        {"Rotation slider with one layer",
         [](AppState& a, appbase::Prompts&) {
             // With a single layer chosen the slider rotates the selected tiles at once, which
             // changes the map. Under Auto Layering it only sets the angle for later placements.
             a.tools().layerChoice = 1;
             a.changeAngle(90);
         },
         false, true},
        {"Rotation slider under Auto Layering",
         [](AppState& a, appbase::Prompts&) {
             a.tools().layerChoice = 8;
             a.changeAngle(180);
         },
         false, false},
        {"Zoom In", [](AppState& a, appbase::Prompts&) { a.document().zoomIn(); }, true, true},
        {"An applet's write", [](AppState& a, appbase::Prompts&) { a.document().level().setTileIndex(9, 9, 3, 4); },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        c.run(app, prompts);
        EXPECT_EQ(doc().modified(), c.modified);
        EXPECT_EQ(doc().unsavedChanges(), c.unsaved);
        // The rows share one map, and this save gives the next row a fresh baseline. What a row
        // did stays in the map, so changing their order can change what a later row finds.
        save();
    }
}

TEST_F(Unsaved, OpenNewAndSaveClearIt)
{
    app.generateRandomMap();
    ASSERT_TRUE(doc().unsavedChanges());
    save();  // Save clears it

    app.generateRandomMap();
    doc().newMap(prompts);  // MapModified is false, so New asks nothing
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_FALSE(doc().unsavedChanges());

    // No answer is queued, so Open too must go ahead without a question. It reads the file that
    // save() wrote above.
    app.generateRandomMap();
    ASSERT_TRUE(doc().openMap(dir / "map.map", prompts));
    EXPECT_FALSE(doc().unsavedChanges());
}

TEST_F(Unsaved, ChangingBackIsNoChange)
{
    auto title = doc().level().title();
    doc().level().setTitle("Other");
    EXPECT_TRUE(doc().unsavedChanges());
    // Putting the old title back is enough because the level is compared with its saved state; a
    // flag set on each write would stay up.
    doc().level().setTitle(title);
    EXPECT_FALSE(doc().unsavedChanges());
}

TEST_F(Unsaved, ACancelledOpenKeepsTheMapUnsaved)
{
    app.tools().tool = Tool::Draw;
    app.releaseOnGrid();
    // The answer turns down saving the drawing. The empty path then leads to the file dialog,
    // which nullopt cancels.
    prompts.answers = {Answer::No};
    prompts.openChoices = {std::nullopt};
    doc().openMap({}, prompts);
    EXPECT_FALSE(doc().modified());        // Open clears it whatever the answer
    EXPECT_TRUE(doc().unsavedChanges());  // but the drawing is still only in memory
}

TEST_F(Unsaved, CloseQuestionAnswers)
{
    struct Answered {
        std::vector<Answer> answers;
        std::vector<std::optional<fs::path>> saveChoices;
        bool mayClose;
        bool written;
    };
    const Answered table[] = {
        {{Answer::Cancel}, {}, false, false},
        {{Answer::No}, {}, true, false},
        {{Answer::Yes}, {}, true, true},  // saved under its name
    };
    int x = 0;
    for (const auto& row : table) {
        // Removed so that the file's existence afterwards tells whether this row wrote it; save()
        // puts it back for the next row.
        fs::remove(dir / "map.map");
        // Each row needs another column. The first row's save stores tile 9 at (0, 0), so writing
        // it there again would change nothing and no question would come.
        doc().level().setTileIndex(x++, 0, 0, 9);  // an unsaved change that leaves MapModified alone
        ScriptedPrompts asked;
        asked.answers.assign(row.answers.begin(), row.answers.end());
        EXPECT_EQ(doc().confirmClose(asked), row.mayClose);
        ASSERT_EQ(asked.questions, std::vector<std::string>{kSaveQuestion});
        EXPECT_EQ(fs::exists(dir / "map.map"), row.written);
        save();
    }
}

TEST_F(Unsaved, CloseQuestionOnAMapWithoutAFile)
{
    doc().newMap(prompts);
    addLevel(doc());
    ScriptedPrompts asked;
    // Two attempts to close, each using up one Yes and one dialog choice. The first dialog is
    // cancelled; the second gives "chosen", which is saved with .map added.
    asked.answers = {Answer::Yes, Answer::Yes};
    asked.saveChoices = {std::nullopt, dir / "chosen"};
    EXPECT_FALSE(doc().confirmClose(asked));  // a cancelled save dialog keeps the program open
    EXPECT_TRUE(doc().confirmClose(asked));
    EXPECT_TRUE(fs::exists(dir / "chosen.map"));
    EXPECT_FALSE(doc().unsavedChanges());
}

TEST_F(Unsaved, AFailedSaveKeepsTheProgramOpen)
{
    ScriptedPrompts asked;
    asked.answers = {Answer::Yes};
    // The folder does not exist, so the write fails. The error is shown once and closing is
    // refused, which keeps the added level in memory.
    asked.saveChoices = {dir / "no-such-folder" / "x.map"};
    doc().newMap(prompts);  // no file name
    addLevel(doc());
    EXPECT_FALSE(doc().confirmClose(asked));
    EXPECT_EQ(asked.errors.size(), 1u);
}

TEST_F(Unsaved, NothingToLoseAsksNothing)
{
    ScriptedPrompts asked;  // any question would throw
    EXPECT_TRUE(doc().confirmClose(asked));
    // Copying and changing the current level leave the content as it was saved, so the second
    // close asks nothing either.
    copyRegion(doc(), app.selection(), 8);
    nextLevel(doc());
    EXPECT_TRUE(doc().confirmClose(asked));
}
