/*
 * Finds an event's receivers through the registry's type records and invokes the matching
 * operation on them without arguments.
 */
#include "platform/anim/AnimationEvents.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void AnimationEvents::raise(SceneObject& object, std::string_view name) {
    const auto* registry = object.engine().service<ComponentRegistry>();
    if (!registry) return;
    // Index loop: an operation may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        const ComponentType* type = registry->typeOf(c);
        // Activity is checked right before the call, so a component disabled by an earlier
        // receiver is skipped.
        if (type && type->hasOperation(name) && c.isActiveAndEnabled()) type->invoke(c, name, {});
    }
}

} // namespace sky
