/*
 * Reads wired calls from scene data and makes them when an event fires. Reading checks the
 * component type and operation against the registry at once, but leaves each target to a deferred
 * reference that fills it in later. invoke() then finds the component on the target each time and
 * calls the operation through its ComponentType.
 */
#include "platform/data/EventList.h"

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EventListCodec.h"

namespace sky {

namespace {
Argument readArgument(const nlohmann::json& j, LoadContext& c) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return wholeNumber<int>(j, c.location());
    if (j.is_number()) return floatNumber(j, c.location());
    if (j.is_string()) return j.get<std::string>();
    wrongShape(c, "an argument that is true/false, a number or a text");
}
} // namespace

void EventList::invoke(const Argument& eventValue) const {
    for (const auto& call : calls_) {
        SceneObject* target = call.target.get();
        if (!target) {
            log().error("Event target '" + call.targetPath + "' is gone; " + call.operation + " not called");
            continue;
        }
        // read() has already refused names the registry does not know, so the type is not tested
        // for null.
        const ComponentType* type = registry_->find(call.componentType);
        Component* component = nullptr;
        // The first match in component order takes the call, and isInstance() also accepts classes
        // derived from the named one.
        for (const auto& c : target->components())
            if (type->isInstance(*c)) {
                component = c.get();
                break;
            }
        if (!component) {
            log().error("Event target '" + call.targetPath + "' has no " + call.componentType);
            continue;
        }
        // An argument written in the data wins over the event's value, so a toggle wired with a
        // fixed true passes true in both states.
        const bool fixed = !std::holds_alternative<std::monostate>(call.argument);
        type->invoke(*component, call.operation, fixed ? call.argument : eventValue);
    }
}

void FieldCodec<EventList>::read(const nlohmann::json& j, LoadContext& c, EventList& out) {
    if (!j.is_array()) wrongShape(c, "a list of calls");
    out.registry_ = &c.registry();
    out.calls_.clear();
    // Sized once before the loop, because each deferred reference below keeps a reference to its
    // element; growing the vector later would leave those dangling.
    out.calls_.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& node = j[i];
        EventCall& call = out.calls_[i];
        if (!node.is_object() || !node.contains("target") || !node.contains("component") ||
            !node.contains("operation"))
            wrongShape(c, "calls with 'target', 'component' and 'operation'");
        FieldCodec<std::string>::read(node["target"], c, call.targetPath);
        FieldCodec<std::string>::read(node["component"], c, call.componentType);
        FieldCodec<std::string>::read(node["operation"], c, call.operation);
        const ComponentType* type = c.registry().find(call.componentType);
        if (!type) throw DataError(c.location() + ": unknown component type '" + call.componentType + "'");
        if (!type->hasOperation(call.operation))
            throw DataError(c.location() + ": " + call.componentType + " has no operation '" +
                            call.operation + "'");
        if (node.contains("argument")) call.argument = readArgument(node["argument"], c);
        c.deferReference(call.targetPath, [&call](SceneObject& o) { call.target = &o; });
    }
}

} // namespace sky
