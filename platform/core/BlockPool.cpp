#include "platform/core/BlockPool.h"

#include <array>
#include <atomic>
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
    // Touched only by the thread whose tag is the owner's.
    std::array<FreeList, kSizes> ownLists{};
    std::atomic<const void*> owner{nullptr};
};
constinit Pool pool;

// One per thread, at an address no other live thread shares.
thread_local constinit char threadTag = 0;

bool ownThread() {
    return pool.owner.load(std::memory_order_relaxed) == &threadTag;
}

// 0 for sizes the pool does not keep.
std::size_t roundedSize(std::size_t size) {
    if (size == 0 || size > BlockPool::kLargest) return 0;
    return (size + BlockPool::kGranule - 1) / BlockPool::kGranule * BlockPool::kGranule;
}

std::size_t indexFor(std::size_t rounded) {
    return rounded / BlockPool::kGranule - 1;
}

void* take(FreeList& list, std::size_t rounded) {
    if (list.count == 0) return nullptr;
    void* block = list.blocks[--list.count];
    SKY_UNPOISON(block, rounded);
    return block;
}

bool keep(FreeList& list, void* block, std::size_t rounded) {
    if (list.count == BlockPool::kKeptPerSize) return false;
    SKY_POISON(block, rounded);
    list.blocks[list.count++] = block;
    return true;
}

void* takeShared(std::size_t rounded) {
    std::lock_guard lock(pool.mutex);
    return take(pool.lists[indexFor(rounded)], rounded);
}

bool keepShared(void* block, std::size_t rounded) {
    std::lock_guard lock(pool.mutex);
    return keep(pool.lists[indexFor(rounded)], block, rounded);
}

// Made by the thread that adopts the pool; as that thread ends, its blocks go back to the heap and
// the pool has no own thread again. (Handing them to the shared lists instead would touch those
// lists' memory, as the process ends, for nothing.)
struct Ownership {
    Ownership() = default;
    Ownership(const Ownership&) = delete;
    Ownership& operator=(const Ownership&) = delete;
    ~Ownership() {
        if (!ownThread()) return;
        for (std::size_t i = 0; i < kSizes; ++i) {
            const std::size_t rounded = (i + 1) * BlockPool::kGranule;
            while (void* block = take(pool.ownLists[i], rounded))
                ::operator delete(block);
        }
        pool.owner.store(nullptr);
    }
};

} // namespace

bool BlockPool::adoptThread() {
    thread_local Ownership ownership;
    const void* none = nullptr;
    return pool.owner.compare_exchange_strong(none, &threadTag) || ownThread();
}

// The own thread falls back on the shared blocks, which the other threads' releases fill.
void* BlockPool::allocate(std::size_t size) {
    const std::size_t rounded = roundedSize(size);
    if (rounded == 0) return ::operator new(size);
    void* block = ownThread() ? take(pool.ownLists[indexFor(rounded)], rounded) : nullptr;
    if (!block) block = takeShared(rounded);
    return block ? block : ::operator new(rounded);
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t rounded = roundedSize(size);
    // The own thread's blocks beyond its bound go back to the heap, not to the shared lists.
    if (rounded != 0 &&
        (ownThread() ? keep(pool.ownLists[indexFor(rounded)], block, rounded) : keepShared(block, rounded)))
        return;
    ::operator delete(block);
}

std::size_t BlockPool::keptFor(std::size_t size) {
    const std::size_t rounded = roundedSize(size);
    if (rounded == 0) return 0;
    std::lock_guard lock(pool.mutex);
    return pool.lists[indexFor(rounded)].count + pool.ownLists[indexFor(rounded)].count;
}

} // namespace sky
