#pragma once

#include "platform/core/BlockPool.h"

#include <cstddef>
#include <new>

namespace sky {

/// A base whose kinds take their memory from the block pool: objects made and removed while
/// the game plays reuse it.
class PooledStorage {
  public:
    static void* operator new(std::size_t size) { return BlockPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::release(block, size); }
    // Over-aligned kinds keep the heap's aligned allocation.
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    // The unsized global form: the sized one exists only where the compiler has sized
    // deallocation on (clang leaves it off), and the heap does not need the size back.
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
};

} // namespace sky
