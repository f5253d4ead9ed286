#pragma once

#include <filesystem>

namespace sky {

/// The game's persistent data directory: the PrefStore database and the game's whole files live here.
class DataDirectory {
  public:
    /// `overridePath` is the --data-dir setting; when empty, defaultPath() is used.
    explicit DataDirectory(std::filesystem::path overridePath = {});

    /// $XDG_DATA_HOME/skybrawl, else $HOME/.local/share/skybrawl, else ./skybrawl-data.
    [[nodiscard]] static std::filesystem::path defaultPath();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path prefStoreFile() const { return path_ / "prefs.sqlite"; }

    /// Creates the directory and its parents when missing; false (logged) when it cannot be made.
    [[nodiscard]] bool ensure() const;

  private:
    std::filesystem::path path_;
};

} // namespace sky
