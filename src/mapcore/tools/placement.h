#pragma once
// What the Draw and Eraser tools and the rotation slider write into a level.

#include <optional>

#include "mapcore/model/level.h"
#include "mapcore/view/grid_selection.h"

namespace mapcore {

inline constexpr int kAutoLayering = 8;  // the ninth entry of the drawing-layer choice

// The slot a tile goes to: the chosen layer, or under Auto Layering the tile's own default
// layer. A tile without a property record, or whose record names no layer 0..7, goes to 0.
int targetLayer(int layerChoice, std::optional<int> defaultLayer);

// Writes tile, effect and rotation (slider degrees, stored halved) into one slot of every
// selected cell. Other slots and the reserved cell bytes stay.
void drawTiles(TMap& level, const GridSelection& cells, int layer, int tile, int effect, int sliderDegrees);

// Empties one slot of every selected cell, or all eight under Auto Layering.
void eraseTiles(TMap& level, const GridSelection& cells, int layerChoice);

// The slider rotates the chosen layer's slot of every selected cell, tile or not.
void rotateTiles(TMap& level, const GridSelection& cells, int layer, int sliderDegrees);

}  // namespace mapcore
