#pragma once
// What a party can walk on, judged from the tiles of a cell: a floor that is neither
// water nor lava, and nothing in the way. Used to check that the default maplets join
// into one connected dungeon.

#include <cstdint>
#include <span>
#include <vector>

#include "mapcore/model/level.h"
#include "tile_lookup.h"

namespace maplets {

class Walkability {
public:
    explicit Walkability(const TileLookup& tiles);

    // `cell` is one 34-byte map cell.
    //  - layer 1 (index 0) must hold a floor tile other than "Still Water" and "Lava";
    //  - the wall layer (index 2) must be empty;
    //  - "Pit" on any layer blocks;
    //  - tiles on the object layers (indexes 3..6) block, except doors, stairs, ladders and
    //    small things a character steps over or around (chairs, stools, torches, bones, ...);
    //  - hidden markers (layer index 7) never block: they only tell the game master something.
    bool walkable(std::span<const std::uint8_t> cell) const;
    bool walkable(const mapcore::TMap& level, int x, int y) const;

private:
    std::vector<bool> blocksOnFloor_;   // floor tiles that cannot be walked on
    std::vector<bool> passableObject_;  // object tiles that do not block
    std::uint16_t pit_ = 0;
};

}  // namespace maplets
