/*
 * Finds component types by name for scene data and by C++ class for live components, and forwards
 * operation calls to the type found. Both maps lead to the same ComponentType objects, which
 * byName_ owns.
 */
#include "platform/data/ComponentRegistry.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// typeid gives the object's dynamic class and the match is exact, so an unregistered subclass of a
// registered class is not found.
const ComponentType* ComponentRegistry::typeOf(const Component& component) const {
    auto it = byClass_.find(std::type_index(typeid(component)));
    return it == byClass_.end() ? nullptr : it->second;
}

bool ComponentRegistry::invoke(Component& component, std::string_view operation,
                               const Argument& argument) const {
    const ComponentType* type = typeOf(component);
    if (!type) {
        log().error("Component on '" + component.object().name() + "' is not registered; cannot call " +
                    std::string(operation));
        return false;
    }
    return type->invoke(component, operation, argument);
}

std::uint64_t ComponentRegistry::fingerprint() const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto& [name, type] : byName_)
        type->fingerprint(hash);
    return hash;
}

void ComponentRegistry::connect(Engine& engine) const {
    // The invoker keeps this pointer, so the registry must outlive its use by the schedule.
    engine.schedule().setInvoker([this](Component& component, std::string_view operation) {
        // Asking hasOperation() first makes an unknown name return false without the error that
        // invoke() would log.
        const ComponentType* type = typeOf(component);
        return type && type->hasOperation(operation) && type->invoke(component, operation, {});
    });
}

} // namespace sky
