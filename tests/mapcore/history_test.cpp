// The change history beside the one-step Undo: entries named by command and level,
// restoring (itself an entry), the memory limit, shared unchanged level blocks, change
// groups for applet runs, and the one-step Undo left exactly as it was.

#include <gtest/gtest.h>

#include <set>

#include "mapcore/app/app_state.h"
#include "mapcore/document/level_commands.h"
#include "mapcore/tools/clipboard_undo.h"
#include "scripted_prompts.h"
#include "temp_folder.h"

using namespace mapcore;

namespace {

// Drives a whole application state through edits, level commands, saves and jumps, and compares
// the list of recorded states with the map itself. The fixture makes a new map first, so a test
// body starts with one entry already listed. Tests pick an entry's id, make more changes, then
// hand the id back to restoreFromHistory, which replaces the map's state and adds an entry of its
// own. Writes made straight into a level bypass the commands and reach the list through a change
// group or just before a jump.
class History : public ::testing::Test {
protected:
    History() : app(appbase::ProgramFolder(dir.path()))
    {
        doc().newMap(prompts);
        app.tools().tool = Tool::Draw;
        app.tools().layerChoice = 0;
    }

    MapDocument& doc() { return app.document(); }
    const MapHistory& history() { return doc().history(); }
    // Counts back from the newest entry, so 0 is the last one recorded. The same position means
    // another entry after the next command, which is why tests keep the id. fromEnd must stay
    // below the entry count, as the subtraction is unsigned.
    const HistoryEntry& entry(int fromEnd) { return history().entries()[history().entries().size() - 1 - fromEnd]; }

    // Goes through the selection and the grid release, so the edit is recorded like a click. The
    // selection stays on (x, y) afterwards, and later copy, cut and rotate calls act on it.
    void draw(int x, int y, int tile)
    {
        app.selection() = GridSelection::spanning(x, y, x, y);
        app.tools().currentTile = tile;
        app.releaseOnGrid();
    }

    std::vector<std::string> names()
    {
        std::vector<std::string> list;
        for (const auto& e : history().entries()) list.push_back(e.command + " / " + e.levelTitle);
        return list;
    }

    // Must stand before app: members are built in declaration order, and app's constructor takes
    // this folder's path.
    TempFolder dir;
    ScriptedPrompts prompts;
    AppState app;
};

}  // namespace

TEST_F(History, EntriesAreNamedByCommandAndLevel)
{
    draw(1, 1, 4);
    addLevel(doc());
    draw(2, 2, 5);
    copyRegion(doc(), app.selection(), 0);  // changes nothing: no entry
    cutRegion(doc(), app.selection(), 0);
    moveLevelUp(doc());
    setBackground(doc(), 3);
    // The entry carries the title of the removed level, though only Level 1 is left when the names
    // are read.
    deleteLevel(doc(), false, prompts);
    EXPECT_EQ(names(), (std::vector<std::string>{"New Map / Level 1", "Draw Tool / Level 1", "Add Level / Level 2",
                                                 "Draw Tool / Level 2", "Cut / Level 2", "Move Level Up / Level 2",
                                                 "Set Background / Level 2", "Delete Level / Level 2"}));
}

TEST_F(History, RestoringIsItselfAnEntrySoNothingIsLost)
{
    draw(1, 1, 4);
    auto afterFirst = entry(0).id;
    TMap first = doc().level();
    draw(2, 2, 5);
    TMap second = doc().level();

    ASSERT_TRUE(doc().restoreFromHistory(afterFirst));
    EXPECT_EQ(doc().level(), first);
    EXPECT_EQ(entry(0).command, "Restored: Draw Tool");
    EXPECT_EQ(history().entries().size(), 4u);

    // Entry 0 is now the restore itself, so the second drawing has moved to position 1.
    ASSERT_TRUE(doc().restoreFromHistory(entry(1).id));  // the state before the jump
    EXPECT_EQ(doc().level(), second);
    EXPECT_EQ(history().entries().size(), 5u);
    EXPECT_FALSE(doc().restoreFromHistory(123456789));
}

TEST_F(History, RestoringBringsBackDeletedLevelsAndTheirOrder)
{
    addLevel(doc());
    draw(3, 3, 7);
    addLevel(doc());
    auto threeLevels = entry(0).id;
    std::vector<TMap> before = doc().levels();
    // Steps to Level 2, moves it to the front and deletes it, so both the order and the count
    // differ from the recorded state.
    previousLevel(doc());
    moveLevelUp(doc());
    deleteLevel(doc(), false, prompts);
    ASSERT_EQ(doc().levels().size(), 2u);

    ASSERT_TRUE(doc().restoreFromHistory(threeLevels));
    EXPECT_EQ(doc().levels(), before);
    // Two levels were left before the jump, so index 2 can only come from the entry.
    EXPECT_EQ(doc().currentLevel(), 2);
    EXPECT_EQ(doc().header().lastLevelId(), 3);
}

TEST_F(History, RestoringKeepsTheZoomAndDoesNotMarkTheMapModified)
{
    draw(1, 1, 4);
    auto drawn = entry(0).id;
    ASSERT_TRUE(doc().saveMap(dir / "m.map", prompts));
    draw(1, 1, 6);
    // The file now holds tile 6, while the entry to be restored holds tile 4.
    ASSERT_TRUE(doc().saveMap(dir / "m.map", prompts));
    doc().zoomIn();
    // Cleared by hand so that the check after the jump shows whether the jump sets the flag.
    doc().setModified(false);

    ASSERT_TRUE(doc().restoreFromHistory(drawn));
    EXPECT_EQ(doc().cellSize(), 48);
    EXPECT_EQ(doc().header().cellSize(), 48);
    EXPECT_FALSE(doc().modified());        // a jump is not an editing command
    EXPECT_TRUE(doc().unsavedChanges());  // but the restored level is not the saved one
    EXPECT_EQ(entry(0).command, "Restored: Draw Tool");  // a zoom alone is not an unrecorded change
}

TEST_F(History, ChangesMadePastTheCommandsAreRecordedBeforeAJump)
{
    draw(1, 1, 4);
    auto drawn = entry(0).id;
    doc().level().setTileIndex(9, 9, 2, 8);  // an applet's write, outside any group
    TMap written = doc().level();
    ASSERT_TRUE(doc().restoreFromHistory(drawn));
    // The jump stores the unrecorded state first and its own entry second, which puts the applet's
    // write at position 1.
    ASSERT_EQ(entry(1).command, "Unrecorded Changes");
    ASSERT_TRUE(doc().restoreFromHistory(entry(1).id));
    EXPECT_EQ(doc().level(), written);
}

TEST_F(History, UndoStaysThePartsSingleStepExchange)
{
    draw(1, 1, 4);
    TMap afterFirst = doc().level();
    draw(1, 1, 5);
    TMap afterSecond = doc().level();

    ASSERT_TRUE(undo(doc()));
    EXPECT_EQ(doc().level(), afterFirst);
    // Hold ends with the grid that was brought back, not with the one that was undone.
    EXPECT_TRUE(std::ranges::equal(doc().holdBuffer().grid(), afterFirst.grid()));  // exchanged through Hold
    ASSERT_TRUE(undo(doc()));
    EXPECT_EQ(doc().level(), afterSecond);  // a second Undo takes the first back
    EXPECT_EQ(entry(0).command, "Undo");
    EXPECT_EQ(entry(1).command, "Undo");

    // A jump keeps the level object, so its undo snapshot still belongs to it.
    ASSERT_TRUE(doc().restoreFromHistory(history().entries()[1].id));
    // After two exchanges the snapshot holds tile 4 again, the same as the restored state, so the
    // level still equals afterFirst.
    ASSERT_TRUE(undo(doc()));
    EXPECT_EQ(doc().level(), afterFirst);
}

TEST_F(History, UnchangedLevelsAreStoredOnce)
{
    for (int i = 0; i < 9; ++i) addLevel(doc());  // ten levels
    selectLevel(doc(), 4);
    const std::size_t base = history().memoryUsed();
    for (int i = 0; i < 20; ++i) draw(i, 0, 4);

    // Each draw touches one of ten levels, so 20 draws add 20 blocks and not 200. The sum holds
    // only while the limit drops no entry.
    EXPECT_EQ(history().memoryUsed(), base + 20 * kLevelDataLength);
    const auto& last = entry(0).state.levels;
    // Position 19 is the first of the twenty draws, position 0 the last.
    const auto& earlier = entry(19).state.levels;
    for (std::size_t level = 0; level < 10; ++level)
        EXPECT_EQ(last[level].block == earlier[level].block, level != 4) << level;
}

TEST_F(History, TheMemoryLimitDropsTheOldestFirst)
{
    addLevel(doc());  // two levels
    // Twelve draws on the second level need twelve differing blocks, twice what fits, so old
    // entries have to go.
    doc().history().setMemoryLimit(6 * kLevelDataLength);
    for (int i = 0; i < 12; ++i) draw(i, 0, 4);

    EXPECT_LE(history().memoryUsed(), history().memoryLimit());
    EXPECT_NE(history().entries().front().command, "New Map");
    EXPECT_TRUE(history().entries().back().state.matches(doc().levels(), doc().header()));
    std::set<std::uint64_t> ids;
    for (const auto& e : history().entries()) ids.insert(e.id);
    EXPECT_EQ(ids.size(), history().entries().size());

    // The newest entry stays even when it alone is over the limit.
    doc().history().setMemoryLimit(1);
    // Lowering the limit trims the list at once, without waiting for another command.
    EXPECT_EQ(history().entries().size(), 1u);
    draw(20, 0, 4);
    EXPECT_EQ(history().entries().size(), 1u);
    EXPECT_EQ(entry(0).command, "Draw Tool");
}

TEST_F(History, AnAppletRunIsOneEntry)
{
    {
        // The entry is recorded when the group goes out of scope, so the braces decide when it
        // appears.
        ChangeGroup run(doc(), "Run Applet fill.tav");
        addLevel(doc());
        draw(0, 0, 3);
        {
            // An inner group adds no entry when it closes; its write is counted in the outer run
            // and its name is not used.
            ChangeGroup inner(doc(), "Nested");
            doc().level().setTileIndex(5, 5, 1, 9);  // written straight into the level
        }
        EXPECT_EQ(history().entries().size(), 1u);  // nothing recorded while it runs
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"New Map / Level 1", "Run Applet fill.tav / Level 2"}));

    {
        ChangeGroup run(doc(), "Run Applet report.tav");  // reads only: no entry
    }
    EXPECT_EQ(history().entries().size(), 2u);
}

TEST_F(History, ASliderDragIsOneEntry)
{
    draw(0, 0, 3);
    for (int angle = 0; angle <= 90; angle += 10) app.changeAngle(angle);
    EXPECT_EQ(history().entries().size(), 3u);
    EXPECT_EQ(entry(0).command, "Rotate Tiles");
    // Rotation is stored as half the angle, so the final 90 degrees reads as 45.
    EXPECT_EQ(doc().level().tileRotation(0, 0, 0), 45);
    // Position 1 is the drawing, so one jump takes back the whole drag.
    ASSERT_TRUE(doc().restoreFromHistory(entry(1).id));
    EXPECT_EQ(doc().level().tileRotation(0, 0, 0), 0);
}

TEST_F(History, NewAndOpenStartAgain)
{
    draw(0, 0, 3);
    ASSERT_TRUE(doc().saveMap(dir / "m.map", prompts));
    draw(1, 0, 3);
    // Declines to save, so the drawing at (1, 0) never reaches the file opened below.
    prompts.answers = {appbase::Answer::No};
    doc().newMap(prompts);
    EXPECT_EQ(names(), std::vector<std::string>{"New Map / Level 1"});
    ASSERT_TRUE(doc().openMap(dir / "m.map", prompts));
    EXPECT_EQ(names(), std::vector<std::string>{"Open m.map / Level 1"});
}

TEST_F(History, AMapMadeDuringAnAppletRunKeepsTheRunsLaterChanges)
{
    draw(0, 0, 3);
    {
        ChangeGroup run(doc(), "Run Applet maker.tav");
        prompts.answers = {appbase::Answer::No};
        // Starts the list again while the group is still open; the write that follows must still
        // become the run's own entry after New Map.
        doc().newMap(prompts);
        doc().level().setTileIndex(4, 4, 0, 2);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"New Map / Level 1", "Run Applet maker.tav / Level 1"}));
}
