#include "platform/store/AtomicFile.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky {
namespace {

constexpr std::size_t kReadChunkBytes = 64 * 1024;

void logFailure(std::string_view what, const std::filesystem::path& path, int error) {
    log().error("AtomicFile: " + std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

std::filesystem::path directoryOf(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// 0 when every byte is written, else the errno of the failed write.
int writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

// Writes, syncs and closes the temporary; the fd is closed whatever happens.
bool writeAndClose(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& target) {
    std::string_view failure = "cannot write a temporary file for";
    int error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
        failure = "cannot flush a temporary file for";
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
        failure = "cannot close a temporary file for";
    }
    if (error != 0) logFailure(failure, target, error);
    return error == 0;
}

bool syncDirectory(const std::filesystem::path& directory, const std::filesystem::path& target) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        logFailure("cannot open the directory of", target, errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) logFailure("cannot flush the directory of", target, errno);
    ::close(fd);
    return synced;
}

// The size to make room for before reading: a regular file's size, else one chunk.
std::size_t expectedSize(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        return static_cast<std::size_t>(status.st_size);
    return kReadChunkBytes;
}

// Reads to the end, stopping one byte past `maxBytes` to tell a file of exactly that size from a larger one.
// The buffer starts with room for the expected size and the one byte more whose read finds the end, so
// that a file that does not change while it is read costs one allocation and no more bytes than it has.
std::optional<std::vector<std::uint8_t>> readAll(int fd, std::size_t maxBytes,
                                                 const std::filesystem::path& file) {
    const std::size_t limit = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::min(expectedSize(fd), maxBytes) + 1);
    for (;;) {
        if (bytes.size() == bytes.capacity())
            bytes.reserve(std::min(std::max(bytes.size() + kReadChunkBytes, 2 * bytes.size()), limit));
        const std::size_t start = bytes.size();
        const std::size_t request = std::min(bytes.capacity(), limit) - start;
        bytes.resize(start + request);
        const ssize_t got = ::read(fd, bytes.data() + start, request);
        if (got < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (got < 0) {
            logFailure("cannot read", file, errno);
            return std::nullopt;
        }
        bytes.resize(start + static_cast<std::size_t>(got));
        if (got == 0) return bytes;
        if (bytes.size() > maxBytes) {
            log().error("AtomicFile: cannot read " + file.string() + ": larger than " +
                        std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
    }
}

} // namespace

bool replaceFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path directory = directoryOf(target);
    // Hidden and unique, in the target's directory so that the rename never crosses file systems.
    std::string temporary = (directory / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        logFailure("cannot create a temporary file for", target, errno);
        return false;
    }
    if (!writeAndClose(fd, bytes, target)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        logFailure("cannot replace", target, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return syncDirectory(directory, target);
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::size_t maxBytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the ordinary first run, not an error.
        if (errno != ENOENT) logFailure("cannot open", file, errno);
        return std::nullopt;
    }
    auto bytes = readAll(fd, maxBytes, file);
    ::close(fd);
    return bytes;
}

} // namespace sky
