#include "platform/core/BlockPool.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SKY_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define SKY_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define SKY_POISON(block, size) ((void)(block), (void)(size))
#define SKY_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace sky {

namespace {

constexpr std::size_t kSizes = BlockPool::kLargest / BlockPool::kGranule;

// The kept blocks are listed outside themselves, so the whole of a block stays poisoned and
// the leak checker still sees them reachable.
struct FreeList {
    std::array<void*, BlockPool::kKeptPerSize> blocks{};
    std::size_t count = 0;
};

// Trivially destroyed, so blocks freed while the process exits still find it.
struct Pool {
    std::mutex mutex;
    std::array<FreeList, kSizes> lists{};
};
constinit Pool pool;

// 0 for sizes the pool does not keep.
std::size_t roundedSize(std::size_t size) {
    if (size == 0 || size > BlockPool::kLargest) return 0;
    return (size + BlockPool::kGranule - 1) / BlockPool::kGranule * BlockPool::kGranule;
}

FreeList& listFor(std::size_t rounded) {
    return pool.lists[rounded / BlockPool::kGranule - 1];
}

} // namespace

void* BlockPool::allocate(std::size_t size) {
    const std::size_t rounded = roundedSize(size);
    if (rounded == 0) return ::operator new(size);
    {
        std::lock_guard lock(pool.mutex);
        FreeList& list = listFor(rounded);
        if (list.count > 0) {
            void* block = list.blocks[--list.count];
            SKY_UNPOISON(block, rounded);
            return block;
        }
    }
    return ::operator new(rounded);
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t rounded = roundedSize(size);
    if (rounded != 0) {
        std::lock_guard lock(pool.mutex);
        FreeList& list = listFor(rounded);
        if (list.count < kKeptPerSize) {
            SKY_POISON(block, rounded);
            list.blocks[list.count++] = block;
            return;
        }
    }
    ::operator delete(block);
}

std::size_t BlockPool::keptFor(std::size_t size) {
    const std::size_t rounded = roundedSize(size);
    if (rounded == 0) return 0;
    std::lock_guard lock(pool.mutex);
    return listFor(rounded).count;
}

} // namespace sky
