/*
 * Renames a singleton's holder after its component's registered type; when no registry or type is
 * found, the holder keeps the name "Singleton" from createOnHolder.
 */
#include "game/common/SingletonSlot.h"

#include "platform/data/ComponentRegistry.h"

namespace sky {

void nameAfterType(SceneObject& holder, const Component& instance) {
    if (const auto* registry = holder.engine().service<ComponentRegistry>())
        if (const ComponentType* type = registry->typeOf(instance)) holder.setName(type->name());
}

} // namespace sky
