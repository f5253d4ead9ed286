#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace sky {

/// No scene, template or settings file of the game comes near this; deeper text is refused before
/// it is parsed, so every reader that walks the parsed tree by recursion stays on the stack.
inline constexpr int kMaxJsonDepth = 200;

/// The JSON document of the text; throws DataError naming `source` when it is not valid JSON or
/// nests arrays and objects deeper than kMaxJsonDepth.
[[nodiscard]] nlohmann::json parseJsonText(std::string_view text, const std::string& source);

/// The JSON document of the file, read through readWholeFile(); throws DataError naming the file.
[[nodiscard]] nlohmann::json readJsonFile(const std::filesystem::path& file);

} // namespace sky
