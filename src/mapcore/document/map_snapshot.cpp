// Taking snapshots of the map that share unchanged level blocks, comparing them with the
// map, and putting one back.

#include "map_snapshot.h"

#include <algorithm>
#include <unordered_map>

namespace mapcore {
namespace {

bool holds(const LevelBlock& block, const TMap& level) { return std::ranges::equal(block, level.bytes()); }

// The header as the history compares it: the level count and cell size are written at
// every save and changed by the zoom, which is the view's business, not the map's content.
MapHeader comparable(const MapHeader& header)
{
    MapHeader copy = header;
    copy.setLevelCount(0);
    copy.setCellSize(0);
    return copy;
}

std::shared_ptr<const LevelBlock> blockOf(const TMap& level)
{
    auto bytes = level.bytes();
    return std::make_shared<const LevelBlock>(bytes.begin(), bytes.end());
}

}  // namespace

bool MapSnapshot::matches(const std::vector<TMap>& now, const MapHeader& nowHeader) const
{
    if (!header || !(*header == comparable(nowHeader)) || levels.size() != now.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!holds(*levels[i].block, now[i])) return false;
    return true;
}

MapSnapshot takeSnapshot(const std::vector<TMap>& levels, const MapHeader& header, int currentLevel,
                         const MapSnapshot* previous)
{
    std::unordered_map<std::uint64_t, const SnapshotLevel*> before;
    if (previous)
        for (const auto& level : previous->levels) before.emplace(level.instanceId, &level);

    MapSnapshot snapshot;
    snapshot.currentLevel = currentLevel;
    snapshot.levels.reserve(levels.size());
    for (const TMap& level : levels) {
        auto found = before.find(level.instanceId());
        bool unchanged = found != before.end() && holds(*found->second->block, level);
        snapshot.levels.push_back({level.instanceId(), unchanged ? found->second->block : blockOf(level)});
    }
    MapHeader kept = comparable(header);
    bool sameHeader = previous && previous->header && *previous->header == kept;
    snapshot.header = sameHeader ? previous->header : std::make_shared<const MapHeader>(kept);
    return snapshot;
}

bool sameBlocks(const MapSnapshot& a, const MapSnapshot& b)
{
    return a.header == b.header && std::ranges::equal(a.levels, b.levels, [](const auto& x, const auto& y) {
               return x.block == y.block;
           });
}

MapSnapshot restoreLevels(const MapSnapshot& snapshot, std::vector<TMap>& levels)
{
    std::unordered_map<std::uint64_t, TMap*> existing;
    for (TMap& level : levels) existing.emplace(level.instanceId(), &level);

    std::vector<TMap> restored;
    restored.reserve(snapshot.levels.size());
    MapSnapshot now = snapshot;
    for (std::size_t i = 0; i < snapshot.levels.size(); ++i) {
        const auto& saved = snapshot.levels[i];
        auto found = existing.find(saved.instanceId);
        if (found != existing.end()) {
            restored.push_back(std::move(*found->second));  // a moved level stays the same level
            existing.erase(found);                          // a block restored twice gets a new level
        } else {
            restored.emplace_back();
        }
        std::ranges::copy(*saved.block, restored.back().bytes().begin());
        now.levels[i].instanceId = restored.back().instanceId();
    }
    levels = std::move(restored);
    return now;
}

}  // namespace mapcore
