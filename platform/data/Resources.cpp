/*
 * Maps resource paths to files under the root folder and loads their JSON or compiled form. Parsed
 * JSON goes into the cache shared with get(), keyed by path and type; compiled forms are asked for
 * anew on each call.
 */
#include "platform/data/Resources.h"

#include "platform/core/Log.h"
#include "platform/data/CompiledDataFolder.h"
#include "platform/data/DataError.h"
#include "platform/data/JsonFile.h"

namespace sky {

std::filesystem::path Resources::fileFor(std::string_view path, std::string_view extension) const {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute())
        throw DataError("resource path '" + std::string(path) + "' is not a relative path");
    // Any ".." is refused, even in "a/../b", which would end up inside the folder.
    for (const auto& part : relative)
        if (part == "..") throw DataError("resource path '" + std::string(path) + "' leaves the resources");
    // The extension is appended as text, so "icons/v1.2" becomes "icons/v1.2.json" and keeps its
    // ".2".
    return root_ / (std::string(path) + std::string(extension));
}

std::shared_ptr<const nlohmann::json> Resources::json(const std::string& path) {
    if (const auto* found = cached(path, typeid(nlohmann::json)))
        return std::static_pointer_cast<const nlohmann::json>(*found);
    auto parsed = std::make_shared<const nlohmann::json>(readJsonFile(fileFor(path, ".json")));
    cache_.insert_or_assign(CacheKey{path, typeid(nlohmann::json)}, parsed);
    return parsed;
}

std::optional<CompiledData> Resources::compiled(const std::string& path) const {
    // Worked out before the folder is checked, so a bad path throws even when there is no compiled
    // data.
    const auto file = fileFor(path, ".json");
    if (!compiled_) return std::nullopt;
    return compiled_->load("resources/" + path + ".json", file);
}

void Resources::logFailure(const std::string& path, std::string_view why) {
    log().error("Resource '" + path + "' could not be loaded: " + std::string(why));
}

} // namespace sky
