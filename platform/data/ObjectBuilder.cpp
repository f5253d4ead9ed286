/*
 * Turns scene JSON into a tree of SceneObjects, and can build the same tree again from a
 * CompiledObject. The JSON path descends through buildObject, checking keys and types, and writes
 * each value to the record as it sets it on the object; the record path replays those values and
 * field readers without the checks. Both share one LoadContext, whose location moves along with
 * the reading so that an error can name its place. References wait in that context until finish(),
 * which must come after the builds whose objects they name.
 */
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
// A key outside this set is an error, so a misspelt "postion" is reported instead of leaving the
// object at its default place.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
} // namespace

void ObjectBuilder::fail(const std::string& where, const std::string& what) const {
    throw DataError(sourceName_ + ": " + where + ": " + what);
}

// buildObject writes a record in any case; without one from the caller it goes to scratch and is
// dropped on return. Counting starts at 1 for the top-level object, so level 64 is still built and
// level 65 is refused.
std::unique_ptr<SceneObject> ObjectBuilder::build(const nlohmann::json& node, CompiledObject* record) {
    CompiledObject scratch;
    return buildObject(node, "", 1, record ? *record : scratch);
}

std::unique_ptr<SceneObject> ObjectBuilder::buildObject(const nlohmann::json& node,
                                                        const std::string& parentPath, int depth,
                                                        CompiledObject& record) {
    // Named by its top-level object: the path itself would be as long as the nesting.
    if (depth > kMaxDepth)
        fail(parentPath.substr(0, parentPath.find('/')),
             "children nest deeper than " + std::to_string(kMaxDepth) + " levels");
    // Until the name is known the object has no path of its own, so these first errors name the
    // parent, or "top level" when there is none.
    if (!node.is_object())
        fail(parentPath.empty() ? "top level" : parentPath, "an object must be a JSON object");
    const auto name = node.find("name");
    if (name == node.end() || !name->is_string())
        fail(parentPath.empty() ? "top level" : parentPath, "object without a name");
    const std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    // Checked before the object is created, so bad data is refused before any of its values is
    // applied.
    for (const auto& [key, value] : node.items())
        if (!kObjectKeys.count(key)) fail(path, "unknown key '" + key + "'");

    record.name = name->get<std::string>();
    auto object = std::make_unique<SceneObject>(context_.engine(), record.name);
    record.location = sourceName_ + ": " + path;
    // The codecs below are given only the context, so it has to hold the place before the first of
    // them runs.
    context_.setLocation(record.location);
    if (auto it = node.find("tag"); it != node.end()) {
        // Read into a local first, because the value goes to two places: the record gets a copy,
        // then the object takes the string itself. A key that is absent sets neither, and a replay
        // then leaves the same default.
        std::string tag;
        FieldCodec<std::string>::read(*it, context_, tag);
        record.tag = tag;
        object->setTag(std::move(tag));
    }
    if (auto it = node.find("layer"); it != node.end()) {
        int layer = 0;
        FieldCodec<int>::read(*it, context_, layer);
        record.layer = layer;
        object->setLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        bool active = true;
        FieldCodec<bool>::read(*it, context_, active);
        record.active = active;
        object->setActive(active);
    }
    readTransform(node, *object, path, record);
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) fail(path, "'components' must be a list");
        for (const auto& component : *it)
            addComponent(component, *object, path, record);
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) fail(path, "'children' must be a list");
        // The recursion appends only to the new child record's own lists, so the reference to that
        // record holds until the child is finished. The child arrives here with its whole subtree
        // already attached.
        for (const auto& child : *it)
            object->addChild(buildObject(child, path, depth + 1, record.children.emplace_back()));
    }
    return object;
}

void ObjectBuilder::readTransform(const nlohmann::json& node, SceneObject& object, const std::string& path,
                                  CompiledObject& record) {
    Transform& t = object.transform();
    glm::vec3 v;
    if (auto it = node.find("position"); it != node.end()) {
        // Each transform field sets its own location, giving for example "menu: Canvas/Play:
        // position" instead of the object's path alone.
        context_.setLocation(sourceName_ + ": " + path + ": position");
        FieldCodec<glm::vec3>::read(*it, context_, v);
        t.setLocalPosition(v);
        record.position = v;
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        context_.setLocation(sourceName_ + ": " + path + ": rotation");
        FieldCodec<glm::vec3>::read(*it, context_, v);
        t.setLocalEulerAngles(v);
        record.rotation = v;
    }
    if (auto it = node.find("scale"); it != node.end()) {
        context_.setLocation(sourceName_ + ": " + path + ": scale");
        FieldCodec<glm::vec3>::read(*it, context_, v);
        t.setLocalScale(v);
        record.scale = v;
    }
}

void ObjectBuilder::addComponent(const nlohmann::json& node, SceneObject& object, const std::string& path,
                                 CompiledObject& record) {
    if (!node.is_object()) fail(path, "a component must be a JSON object");
    const auto typeName = node.find("type");
    if (typeName == node.end() || !typeName->is_string()) fail(path, "component without a type");
    const ComponentType* type = context_.registry().find(typeName->get<std::string>());
    if (!type) fail(path, "unknown component type '" + typeName->get<std::string>() + "'");

    // The entry is filled in the order the JSON yields its keys, and a replay applies the fields
    // in that same order.
    CompiledObject::Component& compiled = record.components.emplace_back();
    compiled.type = type;
    std::unique_ptr<Component> component = type->create();
    for (const auto& [key, value] : node.items()) {
        if (key == "type") continue;
        CompiledObject::Field& field = compiled.fields.emplace_back();
        field.location = sourceName_ + ": " + path + ": " + type->name() + "." + key;
        context_.setLocation(field.location);
        // Handled here for all component types, ahead of their own fields. No reader is set on
        // this entry, which is how addCompiledComponent tells it from an ordinary field.
        if (key == "enabled") {
            FieldCodec<bool>::read(value, context_, field.enabled);
            component->setEnabled(field.enabled);
            continue;
        }
        field.reader = type->fieldReader(key);
        if (!field.reader) fail(path, "unknown field '" + key + "' of component " + type->name());
        // Points into the parsed JSON rather than copying it, so that JSON must outlive the record
        // and stay unchanged.
        field.value = &value;
        (*field.reader)(*component, value, context_);
    }
    // Through the object's own attach, so the component is owned before any reference resolves.
    object.addComponentOwned(std::move(component));
}

// Repeats the steps of buildObject in the same order. Nothing is checked for depth, keys or types,
// so the record must come from a build that finished without an error.
std::unique_ptr<SceneObject> ObjectBuilder::build(const CompiledObject& compiled) {
    auto object = std::make_unique<SceneObject>(context_.engine(), compiled.name);
    context_.setLocation(compiled.location);
    if (compiled.tag) object->setTag(*compiled.tag);
    if (compiled.layer) object->setLayer(*compiled.layer);
    if (compiled.active) object->setActive(*compiled.active);
    Transform& t = object->transform();
    if (compiled.position) t.setLocalPosition(*compiled.position);
    if (compiled.rotation) t.setLocalEulerAngles(*compiled.rotation);
    if (compiled.scale) t.setLocalScale(*compiled.scale);
    for (const auto& component : compiled.components)
        addCompiledComponent(component, *object);
    for (const auto& child : compiled.children)
        object->addChild(build(child));
    return object;
}

void ObjectBuilder::addCompiledComponent(const CompiledObject::Component& compiled, SceneObject& object) {
    // Running the readers again, rather than copying a finished component, lets each copy defer
    // its own references and so point at its own objects.
    std::unique_ptr<Component> component = compiled.type->create();
    for (const auto& field : compiled.fields) {
        context_.setLocation(field.location);
        if (field.reader)
            (*field.reader)(*component, *field.value, context_);
        else
            component->setEnabled(field.enabled);
    }
    object.addComponentOwned(std::move(component));
}

// The context clears its queue once all references are resolved, so a later batch can be built and
// finished with the same context.
void ObjectBuilder::finish(const std::vector<SceneObject*>& roots) {
    context_.resolve(roots);
}

} // namespace sky
