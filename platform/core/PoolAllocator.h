#pragma once

#include "platform/core/BlockPool.h"

#include <cstddef>

namespace sky {

/// A standard allocator drawing on the BlockPool: for the containers and shared states of
/// objects the game makes and removes while it plays.
template <class T> class PoolAllocator {
    static_assert(alignof(T) <= BlockPool::kGranule, "the pool's blocks are aligned to its granule");

  public:
    using value_type = T;

    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}

    [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::release(p, n * sizeof(T)); }

    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

} // namespace sky
