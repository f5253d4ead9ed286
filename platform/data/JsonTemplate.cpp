/*
 * Builds copies of a template object, either from its JSON node or from a compiled form. The
 * loader prefers compiled data and falls back to the JSON. A template made from JSON records its
 * first build that succeeds, and later builds repeat that recording.
 */
#include "platform/data/JsonTemplate.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/DataError.h"
#include "platform/data/ObjectBuilder.h"

#include <nlohmann/json.hpp>

namespace sky {

JsonTemplate::JsonTemplate(std::string path, std::shared_ptr<const nlohmann::json> node, Resources& resources)
    : path_(std::move(path)), node_(std::move(node)), resources_(resources) {
    // A missing name, or one that is not a text, falls back to the path.
    const auto name = node_->find("name");
    name_ = name != node_->end() && name->is_string() ? name->get<std::string>() : path_;
}

JsonTemplate::JsonTemplate(std::string path, CompiledData compiled, Resources& resources)
    : path_(std::move(path)), values_(std::move(compiled.values)), resources_(resources) {
    // The name is copied before the object is moved from. front() needs at least one object, which
    // load() makes sure of.
    name_ = compiled.objects.front().name;
    compiled_ = std::move(compiled.objects.front());
}

std::unique_ptr<SceneObject> JsonTemplate::build(Engine& engine) const {
    try {
        LoadContext context(engine, resources_, resources_.registry());
        ObjectBuilder builder(context, "resources/" + path_ + ".json");
        if (compiled_) {
            std::unique_ptr<SceneObject> root = builder.build(*compiled_);
            builder.finish({root.get()});
            return root;
        }
        CompiledObject recording;
        std::unique_ptr<SceneObject> root = builder.build(*node_, &recording);
        builder.finish({root.get()});
        // Stored only after finish() has succeeded, so a failed build leaves no recording and the
        // next one starts from the JSON again. The recording points into the document that node_
        // keeps alive.
        compiled_ = std::move(recording);
        return root;
    } catch (const std::exception& e) { // DataError, or a value the JSON library refused
        // Errors end here: the caller gets null instead of an exception.
        log().error(std::string("Template could not be copied: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<const ObjectTemplate> ResourceLoader<ObjectTemplate>::load(Resources& resources,
                                                                           const std::string& path) {
    if (auto compiled = resources.compiled(path)) {
        // A template is a single root object, so compiled data with none or several is passed
        // over.
        if (compiled->objects.size() == 1)
            return std::make_shared<JsonTemplate>(path, std::move(*compiled), resources);
        log().info("Compiled data for resources/" + path +
                   ".json is damaged (not one object); reading the JSON");
    }
    return std::make_shared<JsonTemplate>(path, resources.json(path), resources);
}

} // namespace sky
