#pragma once

#include "tests/support/TempDirectory.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sky::fixtures {

/// A game data folder that a test writes itself, in a fresh temporary directory: the scene list,
/// scenes and resources, or parts taken from another data folder. Files are named by their path
/// inside the folder; the directories they need are made.
class GameDataFolder {
  public:
    [[nodiscard]] const std::filesystem::path& path() const { return directory_.path(); }

    void write(const std::string& file, std::string_view text) const;
    void writeBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) const;
    /// The sound resource of that name ("resources/<name>.wav"): silent, mono 16-bit PCM at
    /// 1000 frames a second.
    void writeSound(const std::string& name, double seconds) const;
    /// Copies a file or folder of another data folder to the same place in this one.
    void copyFrom(const std::filesystem::path& folder, const std::string& file) const;
    /// Links a file or folder of another data folder in at the same place, for data the test
    /// reads but never changes.
    void linkFrom(const std::filesystem::path& folder, const std::string& file) const;

  private:
    /// The full path of the file, once its directory is there.
    [[nodiscard]] std::filesystem::path place(const std::string& file) const;

    TempDirectory directory_;
};

} // namespace sky::fixtures
