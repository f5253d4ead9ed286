/*
 * Picks the data directory once, at construction, and creates it only when ensure() is called. A
 * path may therefore be held before anything exists on disk.
 */
#include "platform/store/DataDirectory.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace sky {
namespace {

std::filesystem::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both come out as an empty path.
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

} // namespace

DataDirectory::DataDirectory(std::filesystem::path overridePath)
    : path_(overridePath.empty() ? defaultPath() : std::move(overridePath)) {}

std::filesystem::path DataDirectory::defaultPath() {
    // The base directory convention ignores a relative XDG_DATA_HOME as if it were unset.
    const std::filesystem::path dataHome = environmentPath("XDG_DATA_HOME");
    // With "/srv/data" this gives "/srv/data/skybrawl"; a relative "data" falls through to HOME.
    if (dataHome.is_absolute()) return dataHome / "skybrawl";
    const std::filesystem::path home = environmentPath("HOME");
    if (!home.empty()) return home / ".local" / "share" / "skybrawl";
    return std::filesystem::path(".") / "skybrawl-data";
}

bool DataDirectory::ensure() const {
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    // Checks that a directory really stands at the path, as a plain file there would fail every
    // later save.
    if (!error && !std::filesystem::is_directory(path_, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (!error) return true;
    log().error("DataDirectory: cannot create " + path_.string() + ": " + error.message());
    return false;
}

} // namespace sky
