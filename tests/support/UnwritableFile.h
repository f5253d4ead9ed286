#pragma once

#include <filesystem>

namespace sky::test {

/// Makes a file (or a folder) impossible to write for this process while it lives: by its mode, or for root,
/// whom modes do not stop, by the file system's immutable flag. applied() is false where the file
/// system has no such flag; a test then has nothing to show and skips.
class UnwritableFile {
  public:
    explicit UnwritableFile(std::filesystem::path file);
    ~UnwritableFile();
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    [[nodiscard]] bool applied() const { return applied_; }

  private:
    [[nodiscard]] bool lock(bool on) const;

    std::filesystem::path file_;
    bool applied_ = false;
};

} // namespace sky::test
