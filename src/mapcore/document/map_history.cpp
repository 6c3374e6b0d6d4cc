// The history's entries and the memory their shared blocks take.

#include "map_history.h"

#include <atomic>

namespace mapcore {
namespace {

// Keeps the list of map snapshots together with a running count of the memory their blocks take. A
// new state enters through push, which counts its blocks, appends the entry and then trims the
// front of the list to the limit. Entries and the saved state can point at the same blocks, so
// uses_ counts the holders of each block and used_ includes its size once. A state must be
// released before it is removed or overwritten, because release reads the block addresses from it.
std::uint64_t nextEntryId()
{
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

const HistoryEntry* MapHistory::find(std::uint64_t id) const
{
    for (const auto& entry : entries_)
        if (entry.id == id) return &entry;
    return nullptr;
}

void MapHistory::setMemoryLimit(std::size_t bytes)
{
    limit_ = bytes;
    dropOldest();
}

void MapHistory::start(const MapSnapshot& state, std::string command, std::string levelTitle)
{
    while (!entries_.empty()) {
        release(entries_.front().state);
        entries_.pop_front();
    }
    setSaved(state);
    push(state, std::move(command), std::move(levelTitle));
}

bool MapHistory::record(MapSnapshot state, std::string command, std::string levelTitle, bool coalesce)
{
    // Blocks are compared by address, which works because MapDocument takes its snapshots against
    // the newest entry and so reuses its unchanged blocks. The current level is not compared:
    // switching levels alone adds no entry.
    if (!entries_.empty() && sameBlocks(entries_.back().state, state)) return false;
    // A lone entry is never replaced, so a state from before the command remains to go back to.
    if (coalesce && entries_.size() > 1) {
        const HistoryEntry& last = entries_.back();
        const auto& level = state.levels;
        // A negative level number becomes a huge index here and fails the bounds check below.
        auto current = static_cast<std::size_t>(state.currentLevel);
        bool sameLevel = current < level.size() &&
                         static_cast<std::size_t>(last.state.currentLevel) < last.state.levels.size() &&
                         last.state.levels[last.state.currentLevel].instanceId == level[current].instanceId;
        if (last.command == command && sameLevel) {
            release(last.state);
            entries_.pop_back();
        }
    }
    push(std::move(state), std::move(command), std::move(levelTitle));
    return true;
}

void MapHistory::push(MapSnapshot state, std::string command, std::string levelTitle)
{
    // Must come before the move below, which empties the state.
    hold(state);
    entries_.push_back({nextEntryId(), std::move(command), std::move(levelTitle), std::move(state)});
    dropOldest();
}

void MapHistory::setSaved(MapSnapshot state)
{
    hold(state);
    release(saved_);
    saved_ = std::move(state);
}

void MapHistory::dropOldest()
{
    // A block that a later entry or the saved state still holds frees nothing, so one pass may
    // drop several entries.
    while (used_ > limit_ && entries_.size() > 1) {
        release(entries_.front().state);
        entries_.pop_front();
    }
}

void MapHistory::hold(const MapSnapshot& state)
{
    for (const auto& level : state.levels) holdBlock(level.block.get(), kLevelDataLength);
    if (state.header) holdBlock(state.header.get(), kMapHeaderLength);
}

void MapHistory::release(const MapSnapshot& state)
{
    for (const auto& level : state.levels) releaseBlock(level.block.get(), kLevelDataLength);
    if (state.header) releaseBlock(state.header.get(), kMapHeaderLength);
}

void MapHistory::holdBlock(const void* block, std::size_t size)
{
    // When two entries share a 176740-byte level block, its count reaches 2 but used_ grows by
    // 176740 once, and shrinks again only when the second one releases it.
    if (uses_[block]++ == 0) used_ += size;
}

void MapHistory::releaseBlock(const void* block, std::size_t size)
{
    auto it = uses_.find(block);
    if (it == uses_.end()) return;
    if (--it->second == 0) {
        uses_.erase(it);
        used_ -= size;
    }
}

}  // namespace mapcore
