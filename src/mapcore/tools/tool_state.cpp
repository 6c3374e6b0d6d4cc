// Picking a tile and what a mouse release or a slider move does with the active tool.

#include "tool_state.h"

#include <algorithm>

#include "mapcore/tools/clipboard_undo.h"
#include "mapcore/tools/placement.h"
#include "mapcore/tools/smart_tool.h"

namespace mapcore {

namespace {
// Turns palette picks, mouse releases and slider moves into edits of the document's level, steered
// by the caller's ToolState. pickTile sets the tile and tool that a later releaseOnGrid reads, and
// changeAngle stores the angle that drawing then uses. The returned Repaint tells the caller how
// much of the grid to refresh.
std::optional<int> defaultLayerOf(const TileTraits& traits)
{
    return traits.exists ? std::optional<int>(traits.defaultLayer) : std::nullopt;
}
}  // namespace

bool pickTile(ToolState& tools, int index, int tileCount, const TileTraits& traits)
{
    if (index < 0 || index >= tileCount) return false;
    tools.currentEffect = kPlainEffect;
    tools.currentTile = index;
    tools.tool = traits.smartGroupStart ? Tool::Smart : Tool::Draw;
    return true;
}

Repaint releaseOnGrid(const ToolState& tools, MapDocument& doc, const GridSelection& cells, const TileTraits& current)
{
    int layer = targetLayer(tools.layerChoice, defaultLayerOf(current));
    switch (tools.tool) {
    case Tool::Draw:
        // The snapshot has to come before the level is written, or undo would hold the already
        // changed map.
        takeUndoSnapshot(doc);
        drawTiles(doc.level(), cells, layer, tools.currentTile, tools.currentEffect, tools.angle);
        doc.setModified(true);
        doc.recordChange("Draw Tool");
        return Repaint::Selection;
    case Tool::Eraser:
        takeUndoSnapshot(doc);
        // Takes the raw layer choice, not the resolved layer, so Auto Layering reaches eraseTiles
        // as 8.
        eraseTiles(doc.level(), cells, tools.layerChoice);
        doc.setModified(true);
        doc.recordChange("Eraser Tool");
        return Repaint::All;
    case Tool::Smart:
        takeUndoSnapshot(doc);
        // Only the selection's top-left cell counts; the + 1 turns 0-based cell (0, 0) into the
        // 1-based (1, 1).
        placeSmartGroup(doc.level(), cells.left + 1, cells.top + 1, {tools.currentTile, layer, tools.currentEffect});
        doc.setModified(true);
        doc.recordChange("Custom Smart Tool");
        return Repaint::All;
    case Tool::Selection:
        break;
    }
    return Repaint::None;
}

Repaint changeAngle(ToolState& tools, MapDocument& doc, const GridSelection& cells, int degrees)
{
    // Stored before the layer check, so under Auto Layering the angle still applies to later
    // drawing.
    tools.angle = std::clamp(degrees, 0, 360);
    if (tools.layerChoice < 0 || tools.layerChoice >= kLayerCount) return Repaint::None;
    rotateTiles(doc.level(), cells, tools.layerChoice, tools.angle);
    doc.recordChange("Rotate Tiles", nullptr, true);  // one entry for a whole slider drag
    return Repaint::All;
}

}  // namespace mapcore
