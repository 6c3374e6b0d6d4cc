// The Level menu's commands: add, insert, delete, move and step through the levels, and the
// level and map properties.

#include "level_commands.h"

#include <utility>

namespace mapcore {
namespace {

// Edits the document's level list and its current index, tells the view, and records a history
// entry last, because an entry captures the map as it stands at that call. Selecting and stepping
// change the index alone and record nothing. Adding, inserting and deleting go through showLevel,
// since another level comes on screen, while moves keep the same level current at a new index.
// Level properties and the background also set the modified flag here.
int lastIndex(const MapDocument& doc) { return static_cast<int>(doc.levels().size()) - 1; }

// Numbers continue from the last ID stored in the header, so deleting a level does not free its
// number: with a last ID of 3 the next level is "Level 4" even if level 3 is gone.
TMap nextNewLevel(MapDocument& doc)
{
    auto id = static_cast<std::uint16_t>(doc.header().lastLevelId() + 1);  // 65535 wraps to 0
    doc.header().setLastLevelId(id);
    TMap level("Level " + std::to_string(id));
    level.setShowHidden(true);
    level.setLevelId(id);
    return level;
}

void showLevel(MapDocument& doc, int index)
{
    doc.setCurrentLevel(index);
    doc.view().levelListChanged();
    doc.view().mapChanged();
}

void swapWithCurrent(MapDocument& doc, int other)
{
    // With current 2 and other 1, the two levels trade places and the index becomes 1, so the user
    // stays on the level that moved.
    std::swap(doc.levels()[doc.currentLevel()], doc.levels()[other]);
    doc.setCurrentLevel(other);
    doc.view().levelListChanged();  // the view still shows the same level, so no repaint
}

}  // namespace

void selectLevel(MapDocument& doc, int index)
{
    if (index < 0 || index > lastIndex(doc)) return;
    doc.setCurrentLevel(index);
    // The list itself is unchanged and the selector already shows the choice, so it is not
    // refilled as in showLevel.
    doc.view().mapChanged();
}

void previousLevel(MapDocument& doc)
{
    if (doc.currentLevel() > 0) showLevel(doc, doc.currentLevel() - 1);
}

void nextLevel(MapDocument& doc)
{
    if (doc.currentLevel() < lastIndex(doc)) showLevel(doc, doc.currentLevel() + 1);
}

void addLevel(MapDocument& doc)
{
    // Growing the vector can move the levels in memory, so a reference taken from doc.level()
    // earlier must not be used afterwards.
    doc.levels().push_back(nextNewLevel(doc));
    showLevel(doc, lastIndex(doc));
    doc.recordChange("Add Level");
}

void insertLevel(MapDocument& doc)
{
    auto& levels = doc.levels();
    // The new level takes the current index and pushes the old one up by one, so currentLevel()
    // already means the new level below.
    levels.insert(levels.begin() + doc.currentLevel(), nextNewLevel(doc));
    showLevel(doc, doc.currentLevel());
    doc.recordChange("Insert Level");
}

void deleteLevel(MapDocument& doc, bool ask, appbase::Prompts& prompts)
{
    // At least one level must remain, because doc.level() indexes the list unchecked. Testing this
    // first also avoids asking a question whose answer could not matter.
    if (doc.levels().size() <= 1) return;
    if (ask && prompts.ask(kDeleteLevelQuestion, appbase::Buttons::YesNo) != appbase::Answer::Yes) return;
    // Copied before the erase: the history entry names the deleted level, and by then another one
    // is current.
    std::string removed = doc.level().title();
    doc.levels().erase(doc.levels().begin() + doc.currentLevel());
    // lastIndex is taken after the erase. Deleting index 1 of three levels leaves two and shows
    // index 1, formerly index 2.
    showLevel(doc, lastIndex(doc));
    doc.recordChange("Delete Level", &removed);
}

void moveLevelUp(MapDocument& doc)
{
    if (doc.currentLevel() == 0) return;
    swapWithCurrent(doc, doc.currentLevel() - 1);
    doc.recordChange("Move Level Up");
}

void moveLevelDown(MapDocument& doc)
{
    if (doc.currentLevel() >= lastIndex(doc)) return;
    swapWithCurrent(doc, doc.currentLevel() + 1);
    doc.recordChange("Move Level Down");
}

LevelProperties levelProperties(const MapDocument& doc)
{
    const TMap& level = doc.level();
    LevelProperties props{level.title(), {}, level.showHidden()};
    // The array has eight slots, so kLayerCount must not exceed 8; the same holds for the layer
    // names below.
    for (int layer = 0; layer < kLayerCount; ++layer) props.layerVisible[layer] = level.layerVisible(layer);
    return props;
}

void applyLevelProperties(MapDocument& doc, const LevelProperties& props)
{
    TMap& level = doc.level();
    level.setTitle(props.title);  // cut to 64 characters
    level.setShowHidden(props.showHidden);
    for (int layer = 0; layer < kLayerCount; ++layer) level.setLayerVisible(layer, props.layerVisible[layer]);
    doc.view().levelListChanged();
    doc.view().mapChanged();
    doc.setModified(true);
    doc.recordChange("Level Properties");
}

std::array<std::string, 8> layerNames(const MapDocument& doc)
{
    std::array<std::string, 8> names;
    for (int layer = 0; layer < kLayerCount; ++layer) names[layer] = doc.header().layerName(layer);
    return names;
}

void applyLayerNames(MapDocument& doc, const std::array<std::string, 8>& names)
{
    for (int layer = 0; layer < kLayerCount; ++layer) doc.header().setLayerName(layer, names[layer]);  // cut to 32
    doc.recordChange("Map Properties");
}

void setBackground(MapDocument& doc, int tile)
{
    // The cast keeps 16 bits, so the tile should lie in 0 to 65535; -1 would be stored as 65535.
    doc.level().setBackground(static_cast<std::uint16_t>(tile));
    doc.view().mapChanged();
    doc.setModified(true);
    doc.recordChange("Set Background");
}

}  // namespace mapcore
