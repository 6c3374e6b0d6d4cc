#pragma once
// The custom smart tool: lays a smart group's full tile at a cell and fits edge and corner
// members of the group around it, joining the group's pieces already on the level.

#include "mapcore/model/level.h"
#include "mapcore/render/effects.h"

namespace mapcore {

struct SmartPlacement {
    int startTile = 0;  // tile of member 0; member k is startTile + k
    int slot = 0;       // the working layer slot, 0..7
    int effect = kPlainEffect;  // stored with every member written
};

// x and y are 1-based (1..72). Writes only the 3 x 3 block around (x, y); cells beyond the
// map read as full and are never written.
void placeSmartGroup(TMap& level, int x, int y, const SmartPlacement& placement);

}  // namespace mapcore
