#pragma once

namespace sky::bench {

/// Heap allocations the process has made so far. Linking AllocationCounter.cpp into a benchmark
/// replaces its global operator new with a counting one; read it around what is measured.
[[nodiscard]] long allocationsMade();

} // namespace sky::bench
