#pragma once
// Added images become square tiles: a non-square picture is centred on a square canvas
// whose side is its longer side.

#include "tilelib/png_image.h"

namespace tilesetdoc {

// Returns a square image as it is. Otherwise returns a new 8-bit RGB canvas of S x S
// (S the longer side), black, with the picture copied in at ((S - width) div 2,
// (S - height) div 2): an odd difference leaves the extra padding row at the bottom or
// the extra column at the right. A picture that carries per-pixel transparency (an alpha
// channel, or transparency a palette or colour key gives its pixels) makes the canvas RGB
// with alpha: padding fully transparent, each copied pixel with its own alpha.
// Throws tilelib::ImageError when the canvas would be too large.
tilelib::PngImage makeSquare(tilelib::PngImage image);

}  // namespace tilesetdoc
