#pragma once
// The change history of the open map, beside the one-step Undo: a list of snapshots, one
// after every change, each named by its command and the level it acted on. Unchanged level
// blocks are shared between entries; when the blocks held pass the memory limit the oldest
// entries go first (the newest always stays). It also keeps the state of the last open,
// new or save, against which unsaved changes are told.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "mapcore/document/map_snapshot.h"

namespace mapcore {

inline constexpr std::size_t kDefaultHistoryLimit = 64u * 1024u * 1024u;

struct HistoryEntry {
    std::uint64_t id = 0;     // unique while the program runs; entries are found by it
    std::string command;      // "Draw Tool", "Add Level", "Restored: Cut", ...
    std::string levelTitle;   // the level the command acted on (Windows-1252 bytes)
    MapSnapshot state;        // the map after the command
};

class MapHistory {
public:
    explicit MapHistory(std::size_t memoryLimit = kDefaultHistoryLimit) : limit_(memoryLimit) {}

    // Oldest first; never empty once started.
    const std::deque<HistoryEntry>& entries() const { return entries_; }
    const HistoryEntry* find(std::uint64_t id) const;

    // Bytes of the distinct level blocks and headers the entries and the saved state hold.
    std::size_t memoryUsed() const { return used_; }
    std::size_t memoryLimit() const { return limit_; }
    void setMemoryLimit(std::size_t bytes);

    // Forgets everything and starts with one entry: the map as it was opened or created,
    // which is also the saved state.
    void start(const MapSnapshot& state, std::string command, std::string levelTitle);
    // Adds an entry when `state` differs from the newest one; returns whether it did. With
    // `coalesce`, a newest entry of the same command on the same level object is replaced
    // instead (a slider dragged through many angles is one change).
    bool record(MapSnapshot state, std::string command, std::string levelTitle, bool coalesce = false);
    // The newest entry's state, the reference for the next snapshot.
    const MapSnapshot* newest() const { return entries_.empty() ? nullptr : &entries_.back().state; }

    // The state of the last open, new or save.
    void setSaved(MapSnapshot state);
    const MapSnapshot& saved() const { return saved_; }

private:
    void hold(const MapSnapshot& state);
    void release(const MapSnapshot& state);
    void holdBlock(const void* block, std::size_t size);
    void releaseBlock(const void* block, std::size_t size);
    void dropOldest();
    void push(MapSnapshot state, std::string command, std::string levelTitle);

    std::deque<HistoryEntry> entries_;
    MapSnapshot saved_;
    std::unordered_map<const void*, int> uses_;  // block -> number of holders
    std::size_t used_ = 0;
    std::size_t limit_;
};

}  // namespace mapcore
