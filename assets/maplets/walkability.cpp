// Judges from a cell's tiles whether a party can walk on it.

#include "walkability.h"

#include <string_view>

namespace maplets {

namespace {

// Both lists are matched by exact name when a Walkability is built, and a name the tileset lacks
// makes that constructor throw.
constexpr std::string_view kUnwalkableFloors[] = {"Still Water", "Lava"};

constexpr std::string_view kPassableObjects[] = {
    "Wooden Door", "Iron Door", "Double Door", "Locked Door", "Stone Door", "Open Door", "Portcullis",
    "Archway", "Curtain Doorway", "Secret Door", "Stairs Up", "Stairs Down", "Spiral Stairs", "Ladder",
    "Chair", "Stool", "Torch", "Candelabra", "Bones", "Rubble", "Lever", "Rug", "Trap Door", "Puddle",
    "Mushrooms", "Tall Grass", "Flowers",
};

std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at)
{
    // Low byte first: the bytes 0x2C, 0x01 give 300. The span must hold at least at + 2 bytes, as
    // nothing here checks it.
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

Walkability::Walkability(const TileLookup& tiles)
{
    // One flag for each 16-bit value, so whatever index a cell holds can be looked up without a
    // range check.
    constexpr std::size_t kAll = 65536;
    blocksOnFloor_.assign(kAll, false);
    passableObject_.assign(kAll, false);
    for (auto name : kUnwalkableFloors) blocksOnFloor_[tiles.require(name).index] = true;
    for (auto name : kPassableObjects) passableObject_[tiles.require(name).index] = true;
    pit_ = tiles.require("Pit").index;
}

bool Walkability::walkable(std::span<const std::uint8_t> cell) const
{
    std::uint16_t floor = u16(cell, 0);
    if (floor == 0 || blocksOnFloor_[floor]) return false;
    for (int layer = 1; layer <= 6; ++layer) {
        std::uint16_t tile = u16(cell, static_cast<std::size_t>(layer) * mapcore::kSlotLength);
        if (tile == 0) continue;
        // A wall tile blocks whatever it is, even a passable one. Index 1 goes on to the same list
        // test as indexes 3 to 6.
        if (tile == pit_ || layer == 2) return false;
        if (!passableObject_[tile]) return false;
    }
    return true;
}

bool Walkability::walkable(const mapcore::TMap& level, int x, int y) const
{
    return walkable(level.grid().subspan(mapcore::cellOffset(x, y), mapcore::kCellLength));
}

}  // namespace maplets
