#pragma once

#include <cstddef>

namespace sky {

/// Keeps freed small blocks for the next request of the same size, so what the game makes and
/// removes again and again while it plays (a one-shot sound's object, its components, their
/// lifetime tokens) reuses memory instead of asking the heap each time. Sizes are rounded up to
/// a granule; each size keeps a bounded number of free blocks and hands the rest back to the
/// heap, and larger requests go straight to the heap. Blocks may be freed on any thread.
/// The one thread that adopts the pool (the frame thread, which makes and removes nearly all of
/// them) keeps blocks of its own that it takes and gives without a lock; other threads share
/// the rest under one.
///
/// Under AddressSanitizer a kept block is poisoned until it is handed out again, so a use after
/// its release is still reported.
class BlockPool {
  public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kKeptPerSize = 256;

    /// Makes the calling thread the pool's own, unless another thread already is; true when it
    /// is now.
    static bool adoptThread();

    [[nodiscard]] static void* allocate(std::size_t size);
    /// size is the one the block was allocated with.
    static void release(void* block, std::size_t size) noexcept;
    /// Free blocks kept for requests of this size, the own thread's and the shared ones (for
    /// tests, while no other thread uses the pool).
    [[nodiscard]] static std::size_t keptFor(std::size_t size);
};

} // namespace sky
