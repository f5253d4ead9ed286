/*
 * Turns a packaged JSON object into a GameSettings and reports each problem as a DataError that
 * names the file. The key check runs before any value is read, and the values then go into a
 * struct that already holds its defaults.
 */
#include "game/common/GameSettingsLoader.h"

#include "platform/data/DataError.h"
#include "platform/data/JsonNumbers.h"

#include <nlohmann/json.hpp>

namespace sky {

namespace {

const nlohmann::json* findKey(const nlohmann::json& asset, const char* key) {
    const auto it = asset.find(key);
    return it == asset.end() ? nullptr : &*it;
}

[[noreturn]] void wrongKind(const std::string& source, const char* key, const char* expected,
                            const nlohmann::json& value) {
    throw DataError(source + ": " + key + ": expected " + expected + ", found " + value.dump());
}

// Leaves out untouched when the key is absent, so an asset holding only timeScale still yields a
// MusicVolume of 0.7. A key that is present with null is not a number and throws.
void readNumber(const nlohmann::json& asset, const std::string& source, const char* key, float& out) {
    const nlohmann::json* value = findKey(asset, key);
    if (!value) return;
    if (!value->is_number()) wrongKind(source, key, "a number", *value);
    out = floatNumber(*value, source + ": " + key);
}

void readWholeNumber(const nlohmann::json& asset, const std::string& source, const char* key,
                     std::int32_t& out) {
    const nlohmann::json* value = findKey(asset, key);
    if (!value) return;
    // The test looks at how the number is written, not at its value: 60 passes, while 60.0 is
    // parsed as a floating-point number and is rejected.
    if (!value->is_number_integer()) wrongKind(source, key, "a whole number", *value);
    out = wholeNumber<std::int32_t>(*value, source + ": " + key);
}

} // namespace

std::shared_ptr<const GameSettings> ResourceLoader<GameSettings>::load(Resources& resources,
                                                                       const std::string& path) {
    const auto asset = resources.json(path);
    // The path comes without folder or extension, so "GameSettings" appears in the errors as
    // resources/GameSettings.json.
    const std::string source = "resources/" + path + ".json";
    if (!asset->is_object()) throw DataError(source + ": expected an object");
    for (const auto& [key, value] : asset->items())
        if (key != "timeScale" && key != "framerate" && key != "MusicVolume" && key != "SFXVolume")
            throw DataError(source + ": unknown key '" + key + "'");

    auto settings = std::make_shared<GameSettings>();
    readNumber(*asset, source, "timeScale", settings->timeScale);
    readWholeNumber(*asset, source, "framerate", settings->framerate);
    readNumber(*asset, source, "MusicVolume", settings->MusicVolume);
    readNumber(*asset, source, "SFXVolume", settings->SFXVolume);
    return settings;
}

} // namespace sky
