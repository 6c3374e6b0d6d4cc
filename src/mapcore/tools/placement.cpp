// Writes drawn tiles, erased slots and rotations into the selected cells of a level.

#include "placement.h"

namespace mapcore {

// Resolves a layer choice to a slot and writes tile, effect and rotation into the slots of the
// selected cells, whose bounds are inclusive and count from 0. Drawing and rotating use the layer
// exactly as given, so a choice such as Auto Layering has to be resolved first, whereas erasing
// takes the raw choice and interprets it itself.
int targetLayer(int layerChoice, std::optional<int> defaultLayer)
{
    if (layerChoice >= 0 && layerChoice < kLayerCount) return layerChoice;
    if (defaultLayer && *defaultLayer >= 0 && *defaultLayer < kLayerCount) return *defaultLayer;
    return 0;
}

void drawTiles(TMap& level, const GridSelection& cells, int layer, int tile, int effect, int sliderDegrees)
{
    for (int x = cells.left; x <= cells.right; ++x) {
        for (int y = cells.top; y <= cells.bottom; ++y) {
            level.setTileIndex(x, y, layer, static_cast<std::uint16_t>(tile));
            level.setTileEffect(x, y, layer, static_cast<std::uint8_t>(effect));
            level.setTileRotation(x, y, layer, storedRotation(sliderDegrees));
        }
    }
}

namespace {
void clearSlot(TMap& level, int x, int y, int layer)
{
    // Index 0 is what makes the slot empty for the compositor; clearing effect and rotation as
    // well leaves no old values for a tile put there later.
    level.setTileIndex(x, y, layer, 0);
    level.setTileRotation(x, y, layer, 0);
    level.setTileEffect(x, y, layer, 0);
}
}  // namespace

void eraseTiles(TMap& level, const GridSelection& cells, int layerChoice)
{
    for (int x = cells.left; x <= cells.right; ++x) {
        for (int y = cells.top; y <= cells.bottom; ++y) {
            // Any choice outside 0 to 7 clears all the slots, not just the value 8.
            if (layerChoice >= 0 && layerChoice < kLayerCount) {
                clearSlot(level, x, y, layerChoice);
            } else {
                for (int layer = 0; layer < kLayerCount; ++layer) clearSlot(level, x, y, layer);
            }
        }
    }
}

void rotateTiles(TMap& level, const GridSelection& cells, int layer, int sliderDegrees)
{
    for (int x = cells.left; x <= cells.right; ++x)
        for (int y = cells.top; y <= cells.bottom; ++y) level.setTileRotation(x, y, layer, storedRotation(sliderDegrees));
}

}  // namespace mapcore
