#pragma once

#include <cstddef>

namespace sky::test {

/// The largest single request made of operator new since the last reset(), in bytes. This test
/// program replaces the global operator new to watch it.
class LargestAllocation {
  public:
    static void reset();
    [[nodiscard]] static std::size_t bytes();
};

} // namespace sky::test
