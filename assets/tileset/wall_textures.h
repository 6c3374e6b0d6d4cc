#pragma once
// Wall textures other families reuse (a secret door must look like the wall around it).

#include "painter.h"

namespace art {

// Irregular fitted grey stones with dark joints; repeats with the tile.
Rgba fittedStone(float x, float y);

}  // namespace art
