#pragma once
// Checks that maplets join into playable levels: every walkable cell reachable from every
// other, and nothing walkable on a border that must stay closed.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mapcore/model/level.h"
#include "walkability.h"

namespace maplets {

// Problems of one maplet of `position`: a missing or extra corridor mouth on its sides,
// walkable cells that do not all hang together, or no walkable cell at all.
std::vector<std::string> mapletProblems(std::span<const std::uint8_t> maplet, int position, const Walkability& walk);

// Problems of a whole level: walkable cells on the map's edge, or walkable cells in more
// than one connected region (each reported with one of its cells).
std::vector<std::string> levelProblems(const mapcore::TMap& level, const Walkability& walk);

}  // namespace maplets
