#include "platform/data/JsonSceneSource.h"

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/CompiledDataFolder.h"
#include "platform/data/DataError.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/Resources.h"

namespace sky {

namespace {
// A file that cannot be read is named by its path; what is wrong inside it by its name in the
// data folder, as every error of the scene builder names it.
nlohmann::json readJson(const std::filesystem::path& folder, const std::string& file) {
    const FileRead read = readWholeFile(folder / file);
    if (!read.ok()) throw DataError(read.error);
    return parseJsonText(read.text(), file);
}
} // namespace

JsonSceneSource::JsonSceneSource(std::filesystem::path dataDirectory, Resources& resources,
                                 const CompiledDataFolder* compiled)
    : dataDirectory_(std::move(dataDirectory)), resources_(resources), compiledFolder_(compiled) {
    readSceneList();
}

void JsonSceneSource::readSceneList() {
    try {
        const auto list = readJson(dataDirectory_, "scenes.json");
        const auto scenes = list.find("scenes");
        if (scenes == list.end() || !scenes->is_array())
            throw DataError("scenes.json: expected a 'scenes' list");
        for (const auto& name : *scenes) {
            if (!name.is_string()) throw DataError("scenes.json: scene names must be texts");
            names_.push_back(name.get<std::string>());
        }
    } catch (const std::exception& e) { // DataError, or a value the JSON library refused
        names_.clear();
        log().error(std::string("Scene list could not be read: ") + e.what());
    }
}

// Shipped scene files do not change while the game runs: each is read and parsed once, the first
// time it loads, and later loads build from the parsed form. A file that failed is tried again.
const nlohmann::json& JsonSceneSource::parsed(const std::string& source) {
    auto it = parsed_.find(source);
    if (it == parsed_.end())
        it = parsed_.emplace(source, std::make_shared<const nlohmann::json>(readJson(dataDirectory_, source)))
                 .first;
    return *it->second;
}

JsonSceneSource::Recordings::iterator JsonSceneSource::readCompiled(const std::string& source) {
    if (!compiledFolder_) return compiled_.end();
    auto data = compiledFolder_->load(source, dataDirectory_ / source);
    if (!data) return compiled_.end();
    compiledValues_.push_back(std::move(data->values));
    return compiled_.emplace(source, std::move(data->objects)).first;
}

const std::vector<CompiledObject>* JsonSceneSource::recorded(const std::string& sceneName) const {
    const auto it = compiled_.find("scenes/" + sceneName + ".json");
    return it == compiled_.end() ? nullptr : &it->second;
}

// The first build that succeeds is recorded, and later loads of the scene repeat it.
std::vector<CompiledObject> JsonSceneSource::buildFromData(const std::string& source, ObjectBuilder& builder,
                                                           std::vector<std::unique_ptr<SceneObject>>& roots) {
    const nlohmann::json& scene = parsed(source);
    const auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array())
        throw DataError(source + ": expected an 'objects' list");
    std::vector<CompiledObject> recording;
    recording.reserve(objects->size());
    for (const auto& node : *objects)
        roots.push_back(builder.build(node, &recording.emplace_back()));
    return recording;
}

bool JsonSceneSource::build(const std::string& sceneName, Engine& engine,
                            std::vector<std::unique_ptr<SceneObject>>& roots) {
    const std::string source = "scenes/" + sceneName + ".json";
    try {
        LoadContext context(engine, resources_, resources_.registry());
        ObjectBuilder builder(context, source);
        auto compiled = compiled_.find(source);
        if (compiled == compiled_.end()) compiled = readCompiled(source);
        std::vector<CompiledObject> recording;
        if (compiled != compiled_.end()) {
            for (const auto& object : compiled->second)
                roots.push_back(builder.build(object));
        } else {
            recording = buildFromData(source, builder, roots);
        }
        std::vector<SceneObject*> built;
        for (const auto& root : roots)
            built.push_back(root.get());
        builder.finish(built);
        if (compiled == compiled_.end()) compiled_.emplace(source, std::move(recording));
        return true;
    } catch (const std::exception& e) { // DataError, or a value the JSON library refused
        roots.clear();
        log().error("Scene '" + sceneName + "' could not be loaded: " + e.what());
        return false;
    }
}

} // namespace sky
