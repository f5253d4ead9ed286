#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

inline constexpr std::size_t kDefaultMaxFileBytes = 16 * 1024 * 1024;

/// What a whole-file read found. Every file the game reads (settings, scene data, resources,
/// scenarios, the progress file) comes through readWholeFile() or readFileStart(), so a
/// directory, a device or an oversized file in place of one is an error that names the file,
/// never an exception.
struct FileRead {
    enum class Status {
        Read,       ///< `bytes` holds the whole file.
        Missing,    ///< There is no file by that name.
        Unreadable, ///< It exists but could not be read whole: not a regular file, an I/O error,
                    ///< no permission, or larger than the limit.
    };

    Status status = Status::Missing;
    std::vector<std::uint8_t> bytes;
    /// The size the file reported, also when only its start was read.
    std::uint64_t fileSize = 0;
    /// Why there are no bytes, starting with the file's name ("data/scenes.json: is a directory").
    std::string error;

    [[nodiscard]] bool ok() const { return status == Status::Read; }
    [[nodiscard]] std::string_view text() const {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
};

/// Reads the whole regular file, at most `maxBytes` of it. Never throws and never blocks on a
/// pipe or a device; logs nothing, so each caller can say what the file was for.
[[nodiscard]] FileRead readWholeFile(const std::filesystem::path& file,
                                     std::size_t maxBytes = kDefaultMaxFileBytes);

/// As readWholeFile(), with the same checks and errors, but reads only the first `count` bytes
/// (all of a shorter file): for a file whose head says where the rest is, read when needed.
[[nodiscard]] FileRead readFileStart(const std::filesystem::path& file, std::size_t count,
                                     std::size_t maxBytes = kDefaultMaxFileBytes);

} // namespace sky
