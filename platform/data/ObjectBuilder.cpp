#include "platform/data/ObjectBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <set>

namespace sky {

namespace {
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
} // namespace

void ObjectBuilder::fail(const std::string& where, const std::string& what) const {
    throw DataError(sourceName_ + ": " + where + ": " + what);
}

std::unique_ptr<SceneObject> ObjectBuilder::build(const nlohmann::json& node) {
    return buildObject(node, "", 1);
}

std::unique_ptr<SceneObject> ObjectBuilder::buildObject(const nlohmann::json& node,
                                                        const std::string& parentPath, int depth) {
    // Named by its top-level object: the path itself would be as long as the nesting.
    if (depth > kMaxDepth)
        fail(parentPath.substr(0, parentPath.find('/')),
             "children nest deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!node.is_object())
        fail(parentPath.empty() ? "top level" : parentPath, "an object must be a JSON object");
    const auto name = node.find("name");
    if (name == node.end() || !name->is_string())
        fail(parentPath.empty() ? "top level" : parentPath, "object without a name");
    const std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    for (const auto& [key, value] : node.items())
        if (!kObjectKeys.count(key)) fail(path, "unknown key '" + key + "'");

    auto object = std::make_unique<SceneObject>(context_.engine(), name->get<std::string>());
    context_.setLocation(sourceName_ + ": " + path);
    if (auto it = node.find("tag"); it != node.end()) {
        std::string tag;
        FieldCodec<std::string>::read(*it, context_, tag);
        object->setTag(std::move(tag));
    }
    if (auto it = node.find("layer"); it != node.end()) {
        int layer = 0;
        FieldCodec<int>::read(*it, context_, layer);
        object->setLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        bool active = true;
        FieldCodec<bool>::read(*it, context_, active);
        object->setActive(active);
    }
    readTransform(node, *object, path);
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) fail(path, "'components' must be a list");
        for (const auto& component : *it)
            addComponent(component, *object, path);
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) fail(path, "'children' must be a list");
        for (const auto& child : *it)
            object->addChild(buildObject(child, path, depth + 1));
    }
    return object;
}

void ObjectBuilder::readTransform(const nlohmann::json& node, SceneObject& object, const std::string& path) {
    Transform& t = object.transform();
    glm::vec3 v;
    if (auto it = node.find("position"); it != node.end()) {
        context_.setLocation(sourceName_ + ": " + path + ": position");
        FieldCodec<glm::vec3>::read(*it, context_, v);
        t.setLocalPosition(v);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        context_.setLocation(sourceName_ + ": " + path + ": rotation");
        FieldCodec<glm::vec3>::read(*it, context_, v);
        t.setLocalEulerAngles(v);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        context_.setLocation(sourceName_ + ": " + path + ": scale");
        FieldCodec<glm::vec3>::read(*it, context_, v);
        t.setLocalScale(v);
    }
}

void ObjectBuilder::addComponent(const nlohmann::json& node, SceneObject& object, const std::string& path) {
    if (!node.is_object()) fail(path, "a component must be a JSON object");
    const auto typeName = node.find("type");
    if (typeName == node.end() || !typeName->is_string()) fail(path, "component without a type");
    const ComponentType* type = context_.registry().find(typeName->get<std::string>());
    if (!type) fail(path, "unknown component type '" + typeName->get<std::string>() + "'");

    std::unique_ptr<Component> component = type->create();
    for (const auto& [key, value] : node.items()) {
        if (key == "type") continue;
        context_.setLocation(sourceName_ + ": " + path + ": " + type->name() + "." + key);
        if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::read(value, context_, enabled);
            component->setEnabled(enabled);
            continue;
        }
        if (!type->hasField(key)) fail(path, "unknown field '" + key + "' of component " + type->name());
        type->readField(*component, key, value, context_);
    }
    // Through the object's own attach, so the component is owned before any reference resolves.
    object.addComponentOwned(std::move(component));
}

void ObjectBuilder::finish(const std::vector<SceneObject*>& roots) {
    context_.resolve(roots);
}

} // namespace sky
