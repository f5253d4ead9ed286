#pragma once

#include "platform/core/Settings.h"

#include <filesystem>
#include <string>

namespace sky {

/// Reads a settings file (a JSON object; nested objects give dotted keys such as
/// "random.seed") into the settings. False, with the reason in `error` and logged, when it
/// cannot be read; the settings are then as they were.
[[nodiscard]] bool readSettingsFile(const std::filesystem::path& file, Settings& settings,
                                    std::string& error);

} // namespace sky
