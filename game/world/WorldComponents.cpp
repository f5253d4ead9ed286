#include "game/world/WorldComponents.h"

#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerWorldComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace sky
