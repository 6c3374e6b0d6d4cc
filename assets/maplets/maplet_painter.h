#pragma once
// Turns a maplet drawn in characters into the 4898 bytes of a maplet.

#include <cstdint>
#include <span>

#include "maplet_art.h"
#include "tile_lookup.h"

namespace maplets {

// Paints `art` into `maplet` (4898 bytes, cleared first). Throws std::runtime_error naming
// the maplet for a row of the wrong length, an unknown character or a missing tile.
void paintMaplet(const MapletArt& art, const TileLookup& tiles, std::span<std::uint8_t> maplet);

}  // namespace maplets
