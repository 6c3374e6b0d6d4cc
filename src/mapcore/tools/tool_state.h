#pragma once
// The editing state of the main window (active tool, drawing layer, current tile, effect
// and rotation slider) and what a mouse release on the map grid does with it.

#include <optional>

#include "mapcore/document/map_document.h"
#include "mapcore/render/effects.h"
#include "mapcore/view/grid_selection.h"

namespace mapcore {

enum class Tool { Selection, Draw, Eraser, Smart };

struct ToolState {
    Tool tool = Tool::Selection;
    int layerChoice = 8;  // 0..7 one layer, 8 Auto Layering
    int currentTile = 0;
    int currentEffect = kPlainEffect;
    int angle = 0;  // rotation slider, 0..360 degrees
};

// What a tile's property record says, for the tile being placed.
struct TileTraits {
    bool exists = false;  // false: no record (no tileset, or an index past its end)
    int defaultLayer = 0;
    bool smartGroupStart = false;
};

// Picking a palette tile: refused (false) when the index holds no tile. Otherwise the effect
// resets to "Position Full" and the Draw or Custom Smart tool is pressed.
bool pickTile(ToolState& tools, int index, int tileCount, const TileTraits& traits);

// Which part of the grid needs repainting after a tool acted.
enum class Repaint { None, Selection, All };

// Performs the active tool on the selection (either mouse button).
Repaint releaseOnGrid(const ToolState& tools, MapDocument& doc, const GridSelection& cells,
                      const TileTraits& currentTile);

// The rotation slider moved: with one layer chosen it re-rotates that slot of every selected
// cell (no undo snapshot, the map does not count as modified).
Repaint changeAngle(ToolState& tools, MapDocument& doc, const GridSelection& cells, int degrees);

}  // namespace mapcore
