#include "platform/runtime/SettingsFile.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace sky {

namespace {
void flatten(const nlohmann::json& node, const std::string& prefix, Settings& settings) {
    for (const auto& [key, value] : node.items()) {
        const std::string name = prefix.empty() ? key : prefix + "." + key;
        if (value.is_object())
            flatten(value, name, settings);
        else if (value.is_string())
            settings.set(name, value.get<std::string>());
        else
            settings.set(name, value.dump());
    }
}
} // namespace

bool readSettingsFile(const std::filesystem::path& file, Settings& settings) {
    std::ifstream in(file);
    if (!in) {
        log().error("Settings file " + file.string() + " cannot be opened");
        return false;
    }
    const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log().error("Settings file " + file.string() + " is not a JSON object");
        return false;
    }
    flatten(parsed, "", settings);
    return true;
}

} // namespace sky
