#pragma once
// The one-step undo and the level-sized clipboard of the map editor (not the system's).

#include "mapcore/document/map_document.h"
#include "mapcore/view/grid_selection.h"

namespace mapcore {

// Copies the current level's grid into the undo buffer and remembers which level it was.
void takeUndoSnapshot(MapDocument& doc);

// Exchanges the current level's grid with the snapshot. A snapshot belongs to the level it
// was taken from: on any other level (after switching levels or maps) Undo does nothing,
// so it can never pour one level's cells into another. Returns whether it acted.
bool undo(MapDocument& doc);

// The whole grid goes to the clipboard; the region and the layer choice go to its header.
void copyRegion(MapDocument& doc, const GridSelection& cells, int layerChoice);
void cutRegion(MapDocument& doc, const GridSelection& cells, int layerChoice);
// Pastes the clipboard's region with its top-left at the selection's top-left cell,
// dropping what would fall off the right or bottom edge.
void pasteRegion(MapDocument& doc, const GridSelection& cells, int layerChoice);

}  // namespace mapcore
