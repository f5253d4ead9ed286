#pragma once

#include <cstddef>

namespace sky {

/// Keeps freed small blocks for the next request of the same size, so what the game makes and
/// removes again and again while it plays (a one-shot sound's object, its components, their
/// lifetime tokens) reuses memory instead of asking the heap each time. Sizes are rounded up to
/// a granule; each size keeps a bounded number of free blocks and hands the rest back to the
/// heap, and larger requests go straight to the heap. Blocks may be freed on any thread.
///
/// Under AddressSanitizer a kept block is poisoned until it is handed out again, so a use after
/// its release is still reported.
class BlockPool {
  public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kKeptPerSize = 256;

    [[nodiscard]] static void* allocate(std::size_t size);
    /// size is the one the block was allocated with.
    static void release(void* block, std::size_t size) noexcept;
    /// Free blocks kept for requests of this size (for tests).
    [[nodiscard]] static std::size_t keptFor(std::size_t size);
};

} // namespace sky
