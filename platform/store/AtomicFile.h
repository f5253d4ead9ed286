#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// Whole-file writes and reads in the data directory. A write goes through a temporary file in the
// same directory and a rename, so after a crash the target holds the old bytes or the new ones,
// never a mix. Failures are logged ("AtomicFile: ...") and reported by the return value.
namespace sky {

inline constexpr std::size_t kDefaultMaxFileBytes = 16 * 1024 * 1024;

/// Replaces `target` with `bytes` (creating it when missing) and syncs the file and its directory.
/// On false, a failure before the rename leaves the old file untouched and no temporary behind; a
/// failure to sync the directory afterwards means the new file is in place but may not survive a crash.
[[nodiscard]] bool replaceFileAtomically(const std::filesystem::path& target,
                                         std::span<const std::uint8_t> bytes);

/// The whole content of `file`; nullopt when it is absent, unreadable or larger than `maxBytes`
/// (the last two are logged).
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
readWholeFile(const std::filesystem::path& file, std::size_t maxBytes = kDefaultMaxFileBytes);

} // namespace sky
