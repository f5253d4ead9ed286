#pragma once

#include "platform/core/Settings.h"

#include <filesystem>

namespace sky {

/// Reads a settings file (a JSON object; nested objects give dotted keys such as
/// "random.seed") into the settings. False, with the reason logged, when it cannot be read.
[[nodiscard]] bool readSettingsFile(const std::filesystem::path& file, Settings& settings);

} // namespace sky
