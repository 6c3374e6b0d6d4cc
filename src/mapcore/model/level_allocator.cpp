// Maps level-sized blocks with their pages populated at once and keeps a few freed blocks
// for reuse.

#include "level_allocator.h"

#include <sys/mman.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace mapcore {
namespace {

constexpr std::size_t kMappedFrom = 64 * 1024;
constexpr std::size_t kCacheLimit = 64 * 1024 * 1024;

// Released level blocks kept for reuse: opening a map after closing one then needs no
// fresh pages at all. Bounded, so a huge map does not pin its memory for ever.
struct BlockCache {
    std::mutex mutex;
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::size_t bytes = 0;

    void* take(std::size_t size)
    {
        std::lock_guard lock(mutex);
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
            if (it->second != size) continue;
            void* block = it->first;
            blocks.erase(std::next(it).base());
            bytes -= size;
            return block;
        }
        return nullptr;
    }

    bool keep(void* block, std::size_t size)
    {
        std::lock_guard lock(mutex);
        if (bytes + size > kCacheLimit) return false;
        blocks.emplace_back(block, size);
        bytes += size;
        return true;
    }

    void clear()
    {
        std::lock_guard lock(mutex);
        for (auto [block, size] : blocks) munmap(block, size);
        blocks.clear();
        bytes = 0;
    }
};

BlockCache& cache()
{
    static BlockCache* instance = new BlockCache;  // outlives every static TMap
    return *instance;
}

}  // namespace

void* allocateLevelBlock(std::size_t bytes)
{
    if (bytes < kMappedFrom) return std::memset(::operator new(bytes), 0, bytes);
    if (void* reused = cache().take(bytes)) return std::memset(reused, 0, bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

void releaseLevelBlock(void* block, std::size_t bytes) noexcept
{
    if (bytes < kMappedFrom) {
        ::operator delete(block);
        return;
    }
    bool kept = false;
    try {
        kept = cache().keep(block, bytes);
    } catch (...) {
    }
    if (!kept) munmap(block, bytes);
}

void releaseCachedLevelBlocks() { cache().clear(); }

}  // namespace mapcore
