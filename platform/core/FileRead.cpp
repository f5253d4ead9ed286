#include "platform/core/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky {

namespace {

FileRead failure(FileRead::Status status, const std::filesystem::path& file, const std::string& why) {
    FileRead result;
    result.status = status;
    result.error = file.string() + ": " + why;
    return result;
}

FileRead unreadable(const std::filesystem::path& file, const std::string& why) {
    return failure(FileRead::Status::Unreadable, file, why);
}

ssize_t readSome(int fd, std::uint8_t* into, std::size_t count) {
    ssize_t got = 0;
    do {
        got = ::read(fd, into, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

// Reads into the bytes until they are full or the file ends, and keeps only what was read; the
// last read's result is returned (0 at the end, negative on an error).
ssize_t fill(int fd, std::vector<std::uint8_t>& bytes) {
    std::size_t filled = 0;
    ssize_t got = 1;
    while (filled < bytes.size() && (got = readSome(fd, bytes.data() + filled, bytes.size() - filled)) > 0)
        filled += static_cast<std::size_t>(got);
    bytes.resize(filled);
    return got;
}

// Reads to the end, at most one byte past `maxBytes` to tell a file of exactly that size from a
// larger one. The size the file reports (and one byte more, to see the end) is read into place;
// a file that grows meanwhile or reports no size (procfs) is read on in chunks.
FileRead readAll(int fd, std::size_t reportedSize, std::size_t maxBytes, const std::filesystem::path& file) {
    FileRead result;
    std::vector<std::uint8_t>& bytes = result.bytes;
    bytes.resize(std::min(reportedSize, maxBytes) + 1);
    ssize_t got = fill(fd, bytes);
    std::uint8_t chunk[16 * 1024];
    while (got > 0) {
        if (bytes.size() > maxBytes)
            return unreadable(file, "is larger than " + std::to_string(maxBytes) + " bytes");
        got = readSome(fd, chunk, sizeof chunk);
        if (got > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (got < 0) return unreadable(file, std::string("cannot be read: ") + std::strerror(errno));
    result.status = FileRead::Status::Read;
    return result;
}

FileRead readStart(int fd, std::size_t count, const std::filesystem::path& file) {
    FileRead result;
    result.bytes.resize(count);
    if (fill(fd, result.bytes) < 0)
        return unreadable(file, std::string("cannot be read: ") + std::strerror(errno));
    result.status = FileRead::Status::Read;
    return result;
}

// The whole file, or only its first `count` bytes when one is given.
FileRead readOpened(int fd, std::size_t maxBytes, std::optional<std::size_t> count,
                    const std::filesystem::path& file) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return unreadable(file, std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return unreadable(file, "is a directory");
    if (!S_ISREG(info.st_mode)) return unreadable(file, "is not a regular file");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes) return unreadable(file, "is larger than " + std::to_string(maxBytes) + " bytes");
    FileRead result = count ? readStart(fd, std::min<std::size_t>(*count, size), file)
                            : readAll(fd, static_cast<std::size_t>(size), maxBytes, file);
    if (result.ok()) result.fileSize = count ? size : result.bytes.size();
    return result;
}

FileRead readFile(const std::filesystem::path& file, std::size_t maxBytes, std::optional<std::size_t> count) {
    // Non-blocking, so that a pipe in the file's place is refused instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return failure(FileRead::Status::Missing, file, "does not exist");
        return unreadable(file, std::string("cannot be opened: ") + std::strerror(errno));
    }
    FileRead result = readOpened(fd, maxBytes, count, file);
    ::close(fd);
    return result;
}

} // namespace

FileRead readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    return readFile(file, maxBytes, std::nullopt);
}

FileRead readFileStart(const std::filesystem::path& file, std::size_t count, std::size_t maxBytes) {
    return readFile(file, maxBytes, count);
}

} // namespace sky
