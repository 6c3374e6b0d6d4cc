// The undo snapshot and the copy, cut and paste of a region of the current level.

#include "clipboard_undo.h"

#include <algorithm>

#include "mapcore/tools/placement.h"

namespace mapcore {

// Moves whole grids between the document's buffers to give one step of undo and a region
// clipboard. Cut and paste take the snapshot before they touch the level, while a plain copy
// leaves the undo buffer alone. Copying records the region and layer in the clipboard's header
// bytes, and pasting reads them back from there. Every operation that alters the level also
// notifies the view, marks the document modified and records the change.
void takeUndoSnapshot(MapDocument& doc)
{
    doc.undoBuffer().copyGridFrom(doc.level());
    doc.setUndoOwner(doc.level().instanceId());
}

bool undo(MapDocument& doc)
{
    if (doc.undoOwner() != doc.level().instanceId()) return false;
    // The hold buffer makes this a swap: without it, saving the level would overwrite the snapshot
    // before it was restored. Undoing a second time therefore brings the undone state back.
    doc.holdBuffer().copyGridFrom(doc.undoBuffer());
    doc.undoBuffer().copyGridFrom(doc.level());
    doc.level().copyGridFrom(doc.holdBuffer());
    doc.view().mapChanged();
    doc.setModified(true);
    doc.recordChange("Undo");
    return true;
}

void copyRegion(MapDocument& doc, const GridSelection& cells, int layerChoice)
{
    TMap& clip = doc.editBuffer();
    clip.copyGridFrom(doc.level());
    auto header = clip.bytes();
    header[level_field::kClipLeft] = static_cast<std::uint8_t>(cells.left);
    header[level_field::kClipTop] = static_cast<std::uint8_t>(cells.top);
    header[level_field::kClipWidth] = static_cast<std::uint8_t>(cells.width());
    header[level_field::kClipHeight] = static_cast<std::uint8_t>(cells.height());
    // The choice is stored as one byte, so -1 becomes 255. Like 8, that is not below kLayerCount,
    // and pasteRegion reads both as a copy from all layers.
    header[level_field::kClipLayer] = static_cast<std::uint8_t>(layerChoice);
}

void cutRegion(MapDocument& doc, const GridSelection& cells, int layerChoice)
{
    takeUndoSnapshot(doc);
    copyRegion(doc, cells, layerChoice);
    // The copy has to come before this, or the clipboard would hold the emptied cells.
    eraseTiles(doc.level(), cells, layerChoice);
    doc.view().mapChanged();
    doc.setModified(true);
    doc.recordChange("Cut");
}

void pasteRegion(MapDocument& doc, const GridSelection& cells, int layerChoice)
{
    takeUndoSnapshot(doc);
    const TMap& clip = doc.editBuffer();
    auto header = clip.bytes();
    int left = header[level_field::kClipLeft], top = header[level_field::kClipTop];
    int width = header[level_field::kClipWidth], height = header[level_field::kClipHeight];
    int clipLayer = header[level_field::kClipLayer];
    bool wholeCells = layerChoice < 0 || layerChoice >= kLayerCount;
    // A region taken from all layers names no single slot; each layer then takes its own.
    int sourceSlot = clipLayer < kLayerCount ? clipLayer : layerChoice;

    TMap& level = doc.level();
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            int dx = cells.left + i, dy = cells.top + j;
            int sx = left + i, sy = top + j;
            // Source and target are both checked, since either region may run past column or row
            // 71. With left = 70, i = 2 gives sx = 72 and is skipped.
            if (dx >= kMapSize || dy >= kMapSize || sx >= kMapSize || sy >= kMapSize) continue;
            if (wholeCells) {
                // Reading from the clipboard's own grid means that a target overlapping the copied
                // region does not disturb cells still to be read.
                std::copy_n(clip.bytes().begin() + cellOffset(sx, sy), kCellLength, level.bytes().begin() + cellOffset(dx, dy));
            } else {
                // Only one slot changes here. A copy from layer 2 pasted with choice 5 goes from
                // slot 2 to slot 5, while a copy from all layers goes from slot 5 to slot 5.
                std::copy_n(clip.bytes().begin() + slotOffset(sx, sy, sourceSlot), kSlotLength,
                            level.bytes().begin() + slotOffset(dx, dy, layerChoice));
            }
        }
    }
    doc.setModified(true);
    doc.view().mapChanged();
    doc.recordChange("Paste");
}

}  // namespace mapcore
