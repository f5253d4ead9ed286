/*
 * Reads a JSON object and flattens its tree into text settings with dotted names, replacing the
 * caller's settings only once the whole file has been taken in.
 */
#include "platform/runtime/SettingsFile.h"

#include "platform/core/Log.h"
#include "platform/data/DataError.h"
#include "platform/data/JsonFile.h"

namespace sky {

namespace {
// Values other than strings and objects are stored as their JSON text, so true becomes "true" and
// [1,2] becomes "[1,2]"; an empty object adds nothing.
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

bool readSettingsFile(const std::filesystem::path& file, Settings& settings, std::string& error) {
    try {
        const nlohmann::json parsed = readJsonFile(file);
        if (!parsed.is_object()) throw DataError(file.string() + ": is not a JSON object");
        // Starts from a copy so that names absent from the file survive, and an exception halfway
        // leaves the caller's settings untouched.
        Settings read = settings;
        flatten(parsed, "", read);
        settings = std::move(read);
        return true;
    } catch (const std::exception& e) { // DataError, or a value the JSON library refused
        error = e.what();
        log().error("Settings file could not be read: " + error);
        return false;
    }
}

} // namespace sky
