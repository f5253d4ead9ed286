/*
 * Replaces the program's global operator new and delete with malloc and free, keeping the largest
 * size requested in one atomic.
 */
#include "LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> largest{0};
} // namespace

void* operator new(std::size_t size) {
    std::size_t seen = largest.load();
    // A failed exchange reloads `seen`, so the loop ends once another thread has stored a larger
    // size.
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace sky::test {

void LargestAllocation::reset() {
    largest = 0;
}

std::size_t LargestAllocation::bytes() {
    return largest.load();
}

} // namespace sky::test
