// The Level menu's commands: numbering, order, the current level, deletion and the property
// limits.

#include <gtest/gtest.h>

#include "mapcore/document/level_commands.h"
#include "scripted_prompts.h"

using namespace mapcore;

namespace {

// Runs the level commands on a bare document and compares titles, ids and the current index
// afterwards. The commands act on the current level, so tests place it with selectLevel first. The
// fixture attaches the counting view only after the first newMap, so that call is not counted.
// Scripted prompts supply the answers to the delete question and keep the text of what was asked.
struct Recorder : DocumentView {
    int lists = 0, repaints = 0;
    void levelListChanged() override { ++lists; }
    void mapChanged() override { ++repaints; }
};

class Levels : public ::testing::Test {
protected:
    Levels()
    {
        doc.newMap(prompts);
        doc.setView(&view);
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> t;
        for (const auto& level : doc.levels()) t.push_back(level.title());
        return t;
    }
    std::vector<int> ids() const
    {
        std::vector<int> t;
        for (const auto& level : doc.levels()) t.push_back(level.levelId());
        return t;
    }
    MapDocument doc;
    ScriptedPrompts prompts;
    Recorder view;
};

}  // namespace

TEST_F(Levels, AddTwiceNumbersLevelsAndMakesTheLastCurrent)
{
    addLevel(doc);
    addLevel(doc);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(doc.currentLevel(), 2);
    EXPECT_TRUE(doc.levels()[2].showHidden());
    // Adding levels does not mark the map as modified.
    EXPECT_FALSE(doc.modified());
}

TEST_F(Levels, InsertGoesBeforeTheCurrentLevelAndTakesItsIndex)
{
    addLevel(doc);
    selectLevel(doc, 0);
    insertLevel(doc);
    // The number comes from the last id issued, not from the position, so the level placed first
    // is called Level 3.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Level 3", "Level 1", "Level 2"}));
    EXPECT_EQ(doc.currentLevel(), 0);
}

TEST_F(Levels, DeleteAsksAndLeavesTheLastLevelCurrent)
{
    addLevel(doc);
    addLevel(doc);
    selectLevel(doc, 1);
    prompts.answers = {appbase::Answer::No};
    deleteLevel(doc, true, prompts);
    EXPECT_EQ(doc.levels().size(), 3u);
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0], "Remove Current Level.  Are You Sure?");

    prompts.answers = {appbase::Answer::Yes};
    deleteLevel(doc, true, prompts);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Level 1", "Level 3"}));
    // Two levels remain, so index 1 is the last of them.
    EXPECT_EQ(doc.currentLevel(), 1);

    addLevel(doc);  // IDs are never reused: one above the highest ever issued
    EXPECT_EQ(doc.levels().back().title(), "Level 4");
}

TEST_F(Levels, DeleteOfTheOnlyLevelDoesNothingAndAsksNothing)
{
    deleteLevel(doc, true, prompts);
    EXPECT_EQ(doc.levels().size(), 1u);
    // No answer is queued here: the command has to return before it reaches the question.
    EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(Levels, MovesFollowTheLevelWithoutRepainting)
{
    addLevel(doc);
    addLevel(doc);
    selectLevel(doc, 0);
    moveLevelUp(doc);  // first level: nothing
    EXPECT_EQ(titles()[0], "Level 1");
    selectLevel(doc, 1);
    // Taken after selectLevel, so only a repaint caused by the move itself would show.
    int repaints = view.repaints;
    moveLevelUp(doc);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Level 2", "Level 1", "Level 3"}));
    // The index goes from 1 to 0 together with Level 2, so the same level stays current.
    EXPECT_EQ(doc.currentLevel(), 0);
    EXPECT_EQ(view.repaints, repaints);
    selectLevel(doc, 2);
    moveLevelDown(doc);  // last level: nothing
    EXPECT_EQ(titles()[2], "Level 3");
}

TEST_F(Levels, SteppingStopsAtTheEnds)
{
    addLevel(doc);
    nextLevel(doc);
    EXPECT_EQ(doc.currentLevel(), 1);
    previousLevel(doc);
    previousLevel(doc);
    EXPECT_EQ(doc.currentLevel(), 0);
    // Only indexes 0 and 1 exist; one out of range is ignored, not clamped to the last level.
    selectLevel(doc, 5);
    EXPECT_EQ(doc.currentLevel(), 0);
}

TEST_F(Levels, LastLevelIdWrapsToZero)
{
    // This is the highest 16-bit value, so the next id, 65536, wraps to 0 and the title follows
    // it.
    doc.header().setLastLevelId(65535);
    addLevel(doc);
    EXPECT_EQ(doc.levels().back().title(), "Level 0");
    EXPECT_EQ(doc.levels().back().levelId(), 0);
}

TEST_F(Levels, PropertiesCutTitlesAndNamesAndOnlyLevelPropertiesModify)
{
    auto props = levelProperties(doc);
    props.title = std::string(100, 't');
    props.layerVisible[3] = false;
    props.showHidden = false;
    applyLevelProperties(doc, props);
    EXPECT_EQ(doc.level().title(), std::string(64, 't'));
    EXPECT_FALSE(doc.level().layerVisible(3));
    EXPECT_FALSE(doc.level().showHidden());
    EXPECT_TRUE(doc.modified());

    // Cleared so that the last check proves that layer names, unlike level properties, leave the
    // flag alone.
    doc.setModified(false);
    auto names = layerNames(doc);
    names[0] = std::string(40, 'n');
    applyLayerNames(doc, names);
    // Layer names keep 32 characters, half of what a level title may hold.
    EXPECT_EQ(doc.header().layerName(0), std::string(32, 'n'));
    EXPECT_FALSE(doc.modified());
}

TEST_F(Levels, BackgroundTakesThePickedTile)
{
    // 70000 - 65536 leaves 4464 as the stored tile.
    setBackground(doc, 70000);  // low 16 bits
    EXPECT_EQ(doc.level().background(), 70000 & 0xFFFF);
    EXPECT_TRUE(doc.modified());
    setBackground(doc, 0);
    EXPECT_EQ(doc.level().background(), 0);
}
