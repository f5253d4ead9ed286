#pragma once

#include <cstddef>

#include <sys/resource.h>

namespace sky::test {

/// Makes writes past `maxBytes` into any file of this process fail (EFBIG), the way a full disk
/// would, until destroyed. Works for root too, unlike a read-only directory.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::size_t maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace sky::test
