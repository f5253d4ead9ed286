/*
 * Replaces whole files through a temporary and clears up temporaries left behind. A replace runs
 * in a fixed order: create the temporary, write, flush, close, rename, then flush the directory.
 * Every step but the unlinks goes through the active FileLayer, and the first failure ends the
 * replace. The sweep knows leftovers by the same mark and suffix length that the replace builds
 * its names from.
 */
#include "platform/store/AtomicFile.h"

#include "platform/core/Log.h"
#include "platform/store/FileLayer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace sky {
namespace {

// Shared by the maker and the sweep: changing it leaves temporaries with the old mark
// unrecognised.
constexpr std::string_view kTemporaryMark = ".tmp-";
// mkostemp() fills in exactly this many characters.
constexpr std::size_t kTemporaryUniqueChars = 6;

// The error comes in as a value because building the message may itself change errno.
void logFailure(std::string_view what, const std::filesystem::path& path, int error) {
    log().error("AtomicFile: " + std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// A bare "LevelData.dat" has an empty parent, which could not be opened for the directory flush;
// "." stands in for it.
std::filesystem::path directoryOf(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// 0 when every byte is written, else the errno of the failed write.
int writeAll(FileLayer& files, int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = files.write(fd, bytes.data(), bytes.size());
        // A signal arrived before anything was stored, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // A write that stores nothing would loop for ever; the disk is as good as full.
        if (written == 0) return ENOSPC;
        // A write may store only part: after 4096 of 10000 bytes, the next round offers the
        // remaining 5904.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

// Writes, syncs and closes the temporary; the fd is closed whatever happens.
bool writeAndClose(FileLayer& files, int fd, std::span<const std::uint8_t> bytes,
                   const std::filesystem::path& target) {
    std::string_view failure = "cannot write a temporary file for";
    int error = writeAll(files, fd, bytes);
    if (error == 0 && files.flush(fd) != 0) {
        error = errno;
        failure = "cannot flush a temporary file for";
    }
    // The close comes first in the condition so that it runs even after an earlier error, which is
    // then the one kept and logged.
    if (files.close(fd) != 0 && error == 0) {
        error = errno;
        failure = "cannot close a temporary file for";
    }
    if (error != 0) logFailure(failure, target, error);
    return error == 0;
}

bool syncDirectory(FileLayer& files, const std::filesystem::path& directory,
                   const std::filesystem::path& target) {
    const int fd = files.openDirectory(directory.string());
    if (fd < 0) {
        logFailure("cannot open the directory of", target, errno);
        return false;
    }
    const bool synced = files.flush(fd) == 0;
    // Logged before the close below, which could overwrite errno.
    if (!synced) logFailure("cannot flush the directory of", target, errno);
    files.close(fd);
    return synced;
}

// ".LevelData.dat.tmp-Ab12Cd": a temporary that replaceFileAtomically() made.
bool isTemporaryName(const std::string& name) {
    // The last mark counts, as the target's own name may contain one. In
    // ".LevelData.dat.tmp-Ab12Cd" it is at 14, and 14 + 5 + 6 gives the full 25 characters; mark >
    // 1 asks for a name between the dot and the mark.
    const auto mark = name.rfind(kTemporaryMark);
    return name.size() > 1 && name.front() == '.' && mark != std::string::npos && mark > 1 &&
           name.size() == mark + kTemporaryMark.size() + kTemporaryUniqueChars;
}

} // namespace

bool replaceFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    FileLayer& files = FileLayer::active();
    const std::filesystem::path directory = directoryOf(target);
    // Hidden and unique, in the target's directory so that the rename never crosses file systems.
    std::string temporary = (directory / ("." + target.filename().string() + std::string(kTemporaryMark) +
                                          std::string(kTemporaryUniqueChars, 'X')))
                                .string();
    // Fills in the X's in place, so the rename and the unlinks below use the real name.
    const int fd = files.createTemporary(temporary);
    if (fd < 0) {
        logFailure("cannot create a temporary file for", target, errno);
        return false;
    }
    if (!writeAndClose(files, fd, bytes, target)) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Only after the flush: renamed earlier, the target could name a file whose bytes a crash had
    // lost.
    if (files.rename(temporary, target.string()) != 0) {
        logFailure("cannot replace", target, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return syncDirectory(files, directory, target);
}

int sweepStaleTemporaries(const std::filesystem::path& directory, std::chrono::seconds minimumAge) {
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    int removed = 0;
    // A directory that cannot be opened sets the error and gives an empty range, so the result is
    // 0.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code entryError;
        if (!isTemporaryName(name) || !entry.is_regular_file(entryError)) continue;
        const auto written = entry.last_write_time(entryError);
        // A time in the future makes the age negative, which keeps the file when minimumAge is
        // zero or more.
        if (entryError || now - written < minimumAge) continue;
        if (!std::filesystem::remove(entry.path(), entryError)) continue;
        log().info("AtomicFile: removed " + entry.path().string() + ", left by an interrupted save");
        ++removed;
    }
    return removed;
}

} // namespace sky
