#pragma once
// Allocator for level-sized byte blocks. Large blocks are mapped with their pages populated
// in one system call: touching a fresh 176 KB level page by page costs one fault per page,
// which dominates reading a big map on virtual machines. Blocks come back zeroed, so
// elements are default-initialised rather than zeroed a second time.

#include <cstddef>
#include <new>
#include <utility>

namespace mapcore {

// Returns a zero-filled block.
void* allocateLevelBlock(std::size_t bytes);
void releaseLevelBlock(void* block, std::size_t bytes) noexcept;
// Returns the blocks kept for reuse to the system.
void releaseCachedLevelBlocks();

template <class T>
struct LevelAllocator {
    using value_type = T;

    LevelAllocator() = default;
    template <class U>
    LevelAllocator(const LevelAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(allocateLevelBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { releaseLevelBlock(p, n * sizeof(T)); }

    // Value-initialisation would write zeros over pages that are already zero.
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const LevelAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace mapcore
