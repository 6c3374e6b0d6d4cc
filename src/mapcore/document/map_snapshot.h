#pragma once
// A frozen copy of the open map (its levels, header and current level) as the change
// history keeps it. Level blocks are immutable and shared: a snapshot taken after a change
// to one level holds a new block for that level only and points at the previous
// snapshot's blocks for all the others.

#include <cstdint>
#include <memory>
#include <vector>

#include "mapcore/model/level.h"
#include "mapcore/model/map_header.h"

namespace mapcore {

// The 176740 bytes of one level as they stood when a snapshot was taken.
using LevelBlock = std::vector<std::uint8_t>;

struct SnapshotLevel {
    std::uint64_t instanceId = 0;  // the level object it was taken from (TMap::instanceId)
    std::shared_ptr<const LevelBlock> block;
};

struct MapSnapshot {
    std::vector<SnapshotLevel> levels;
    std::shared_ptr<const MapHeader> header;  // level count and cell size left zero
    int currentLevel = 0;

    // True when the levels (in order) and the header (but for its level count and cell
    // size) hold exactly these bytes.
    bool matches(const std::vector<TMap>& levels, const MapHeader& header) const;
};

// Takes a snapshot of the map. Levels and a header whose bytes equal those `previous` holds
// for the same level object share its blocks instead of copying them.
MapSnapshot takeSnapshot(const std::vector<TMap>& levels, const MapHeader& header, int currentLevel,
                         const MapSnapshot* previous);

// True when two snapshots hold the same blocks (by identity) in the same order.
bool sameBlocks(const MapSnapshot& a, const MapSnapshot& b);

// Puts the snapshot's levels back into `levels`. A level object that the snapshot was taken
// from and that still exists keeps its identity (so the one-step Undo stays with it); the
// others are made anew. Returns the snapshot as it now stands, with the identities of the
// level objects that hold its blocks.
MapSnapshot restoreLevels(const MapSnapshot& snapshot, std::vector<TMap>& levels);

}  // namespace mapcore
