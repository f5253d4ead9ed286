#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace sky::fuzz {

/// A directory of the fuzz target's own for the files its parser reads (the parsers under test
/// read files, as the game does), in memory when the machine has /dev/shm; removed when the
/// program ends.
class FuzzScratch {
  public:
    [[nodiscard]] static const std::filesystem::path& path();
    /// Replaces the file at the path under the directory with the bytes.
    static void write(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size);
};

} // namespace sky::fuzz
