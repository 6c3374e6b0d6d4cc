#pragma once
// The Level menu's commands on the open map's list of levels and on the current level's
// header. None of them records an undo step; each change is an entry of the change history.

#include <array>
#include <string>

#include "mapcore/document/map_document.h"

namespace mapcore {

inline constexpr const char* kDeleteLevelQuestion = "Remove Current Level.  Are You Sure?";

// Choosing an entry of the level selector; out-of-range entries are ignored.
void selectLevel(MapDocument& doc, int index);
void previousLevel(MapDocument& doc);
void nextLevel(MapDocument& doc);

// A new level "Level <id>" with the next level ID, appended and made current.
void addLevel(MapDocument& doc);
// The same level inserted before the current one, taking its index.
void insertLevel(MapDocument& doc);
// Removes the current level (never the last one left); the last level becomes current.
// With `ask` the user confirms first.
void deleteLevel(MapDocument& doc, bool ask, appbase::Prompts& prompts);
void moveLevelUp(MapDocument& doc);
void moveLevelDown(MapDocument& doc);

// What the Level Properties dialog edits (title as Windows-1252 bytes).
struct LevelProperties {
    std::string title;
    std::array<bool, 8> layerVisible{};
    bool showHidden = false;
};
LevelProperties levelProperties(const MapDocument& doc);
void applyLevelProperties(MapDocument& doc, const LevelProperties& props);

// What the Map Properties dialog edits: the eight layer names (Windows-1252 bytes).
std::array<std::string, 8> layerNames(const MapDocument& doc);
void applyLayerNames(MapDocument& doc, const std::array<std::string, 8>& names);

// The picked tile becomes the current level's background (0 removes it).
void setBackground(MapDocument& doc, int tile);

}  // namespace mapcore
