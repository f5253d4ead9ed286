#pragma once

#include <filesystem>

namespace sky {

/// Where a damaged file is kept aside so that no earlier one is lost: `FILE.damaged` when that is
/// free, else the first free `FILE.damaged-2`, `FILE.damaged-3`, ... Empty when no name is free
/// (or none can be told free, as in a directory that cannot be searched).
[[nodiscard]] std::filesystem::path freeAsideName(const std::filesystem::path& file);

} // namespace sky
