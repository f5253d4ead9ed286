#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>

// Whole-file writes in the data directory; reads go through platform/core/FileRead.h. A write
// goes through a temporary file in the same directory and a rename, so after a crash the target
// holds the old bytes or the new ones, never a mix. Failures are logged ("AtomicFile: ...") and reported by
// the return value.
namespace sky {

/// Replaces `target` with `bytes` (creating it when missing) and syncs the file and its directory.
/// On false, a failure before the rename leaves the old file untouched and no temporary behind; a
/// failure to sync the directory afterwards means the new file is in place but may not survive a crash.
[[nodiscard]] bool replaceFileAtomically(const std::filesystem::path& target,
                                         std::span<const std::uint8_t> bytes);

/// Removes the temporaries that interrupted replaces left in `directory` (a kill between the
/// creation of the temporary and the rename), those not written for `minimumAge`: a younger one
/// may belong to a save under way in another process. Each removal is logged; returns how many.
int sweepStaleTemporaries(const std::filesystem::path& directory, std::chrono::seconds minimumAge);

} // namespace sky
