#pragma once

#include <filesystem>

namespace sky::fixtures {

/// A fresh directory under the system's temporary directory, removed with everything in it.
/// Its name is picked by the system, so no other directory has it: not one of an earlier run of
/// the same test, nor one of another test program running at the same time.
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace sky::fixtures
