#pragma once
// What the maplet editor writes when the mouse is released over its grid.

#include "mapcore/maplets/maplet_set.h"
#include "mapcore/tools/tool_state.h"
#include "mapcore/view/grid_selection.h"
#include "tilelib/rgb_surface.h"
#include "tilelib/tileset.h"

namespace mapcore {

// Places `tile` in every selected cell (0..11) of the maplet: in the chosen layer's slot,
// or under Auto-Layering in the tile's default layer; tile 0 under Auto-Layering empties
// all eight slots. Rotations and effects are left as they are.
void paintMaplet(std::span<std::uint8_t> maplet, const GridSelection& cells, int tile, int layerChoice,
                 const TileTraits& traits);

// How the maplet editor shows a cell: its layers' tiles stretched over the image, layer 1
// first; rotation, effects, hidden flags and visibility play no part. The image starts white.
tilelib::RgbSurface composeMapletCell(std::span<const std::uint8_t> maplet, int c, int r, const tilelib::Tileset& tiles,
                                      int size);

}  // namespace mapcore
