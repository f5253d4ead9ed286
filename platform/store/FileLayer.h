#pragma once

#include <cstddef>
#include <string>

#include <sys/types.h>

namespace sky {

/// The system calls that an atomic file replace is made of. The game uses the system's own; a
/// test puts in a layer that fails a chosen call, to show that each failure keeps the old file.
/// Each call answers as the system call does (-1 with errno set on failure).
class FileLayer {
  public:
    virtual ~FileLayer() = default;

    /// mkostemp(): creates a unique file from a name ending in XXXXXX, which it fills in.
    virtual int createTemporary(std::string& nameTemplate);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    /// fsync(): the file's bytes (or a directory's entries) reach the disk.
    virtual int flush(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int openDirectory(const std::string& path);

    /// The layer in use: the system's, unless another was installed.
    [[nodiscard]] static FileLayer& active();
    /// Makes `layer` the one in use (null: the system's again) and returns the previous one. The
    /// caller keeps it alive while installed; the frame thread is the only user.
    static FileLayer* install(FileLayer* layer);
};

} // namespace sky
