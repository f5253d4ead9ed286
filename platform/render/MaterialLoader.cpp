/*
 * Builds a Material from its JSON resource, checking each value's type as it goes. load fetches
 * the parsed asset, then hands each key's value to a small reader or, for a picture, back to
 * Resources. Any mismatch throws a DataError naming the source, so a material is returned only
 * when every key was accepted.
 */
#include "platform/render/MaterialLoader.h"

#include "platform/data/DataError.h"
#include "platform/image/PictureLoader.h"

#include <nlohmann/json.hpp>

namespace sky {

namespace {

// Never returns, which lets the readers convert a value right after their check.
[[noreturn]] void wrong(const std::string& source, const std::string& key, const char* expected) {
    throw DataError(source + ": " + key + ": expected " + expected);
}

glm::vec4 readColour(const nlohmann::json& value, const std::string& source) {
    if (!value.is_array() || value.size() != 4) wrong(source, "color", "[r, g, b, a]");
    glm::vec4 colour;
    for (int i = 0; i < 4; ++i) {
        // Whole numbers pass as well as fractions, so [1, 0, 0, 1] is accepted.
        if (!value[i].is_number()) wrong(source, "color", "[r, g, b, a] of numbers");
        colour[i] = value[i].get<float>();
    }
    return colour;
}

bool readFlag(const nlohmann::json& value, const std::string& source, const std::string& key) {
    if (!value.is_boolean()) wrong(source, key, "true or false");
    return value.get<bool>();
}

} // namespace

std::shared_ptr<const Material> ResourceLoader<Material>::load(Resources& resources,
                                                               const std::string& path) {
    const auto asset = resources.json(path);
    const std::string source = "resources/" + path + ".json";
    if (!asset->is_object()) throw DataError(source + ": expected an object");
    auto material = std::make_shared<Material>();
    material->name = path;
    // Keys left out keep Material's defaults, so an empty object gives a plain white, lit surface.
    // An unknown key stops the load, so a misspelt one cannot go unnoticed.
    for (const auto& [key, value] : asset->items()) {
        if (key == "color")
            material->color = readColour(value, source);
        else if (key == "picture" && value.is_string())
            material->picture = resources.get<Picture>(value.get<std::string>());
        else if (key == "picture")
            wrong(source, key, "a picture's path");
        else if (key == "lit")
            material->lit = readFlag(value, source, key);
        else if (key == "wireframe")
            material->wireframe = readFlag(value, source, key);
        else if (key == "background")
            material->background = readFlag(value, source, key);
        else
            throw DataError(source + ": unknown key '" + key + "'");
    }
    return material;
}

} // namespace sky
