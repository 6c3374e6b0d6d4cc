#pragma once
// The cell compositor: draws one cell of a level (background, then layers 1 to 8, each
// tile cut, masked, made transparent, rotated and placed by its slot) onto an RGB surface.
// Every picture of a map (the view, rendered pictures) is made of such cells.

#include <optional>

#include "mapcore/model/level.h"
#include "tilelib/png_image.h"
#include "tilelib/rgb_surface.h"
#include "tilelib/tileset.h"

namespace mapcore {

// Draws cell (x, y), both 1-based, of `level` onto the square `cell` image (its width is
// the cell size), which the caller has filled with white. Cells outside 1..72 draw nothing.
// This is the reference path: everything is worked out afresh on every call.
void ComposeCell(const TMap& level, const tilelib::Tileset& tileset, int x, int y, tilelib::RgbSurface& cell);

// The tile image as one layer draws it before placement: the zoom quarter cut out, made
// RGBA (images of any colour type), masked or made transparent by the effect, rotated.
// Nothing when a zoom quarter cannot be cut.
std::optional<tilelib::PngImage> workingImage(const tilelib::PngImage& tile, int effect, int rotation);

}  // namespace mapcore
