#include "platform/core/FileRead.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky {

namespace {

constexpr std::size_t kReadChunkBytes = 64 * 1024;

FileRead failure(FileRead::Status status, const std::filesystem::path& file, const std::string& why) {
    FileRead result;
    result.status = status;
    result.error = file.string() + ": " + why;
    return result;
}

FileRead unreadable(const std::filesystem::path& file, const std::string& why) {
    return failure(FileRead::Status::Unreadable, file, why);
}

// Reads to the end, stopping one byte past `maxBytes` to tell a file of exactly that size from a
// larger one.
FileRead readAll(int fd, std::size_t maxBytes, const std::filesystem::path& file) {
    FileRead result;
    std::vector<std::uint8_t>& bytes = result.bytes;
    for (;;) {
        const std::size_t remaining = maxBytes - bytes.size();
        const std::size_t request = remaining < kReadChunkBytes ? remaining + 1 : kReadChunkBytes;
        const std::size_t start = bytes.size();
        bytes.resize(start + request);
        const ssize_t got = ::read(fd, bytes.data() + start, request);
        if (got < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (got < 0) return unreadable(file, std::string("cannot be read: ") + std::strerror(errno));
        bytes.resize(start + static_cast<std::size_t>(got));
        if (got == 0) {
            result.status = FileRead::Status::Read;
            return result;
        }
        if (bytes.size() > maxBytes)
            return unreadable(file, "is larger than " + std::to_string(maxBytes) + " bytes");
    }
}

FileRead readOpened(int fd, std::size_t maxBytes, const std::filesystem::path& file) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return unreadable(file, std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return unreadable(file, "is a directory");
    if (!S_ISREG(info.st_mode)) return unreadable(file, "is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return unreadable(file, "is larger than " + std::to_string(maxBytes) + " bytes");
    return readAll(fd, maxBytes, file);
}

} // namespace

FileRead readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Non-blocking, so that a pipe in the file's place is refused instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return failure(FileRead::Status::Missing, file, "does not exist");
        return unreadable(file, std::string("cannot be opened: ") + std::strerror(errno));
    }
    FileRead result = readOpened(fd, maxBytes, file);
    ::close(fd);
    return result;
}

} // namespace sky
