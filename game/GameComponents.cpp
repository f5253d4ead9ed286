#include "game/GameComponents.h"

#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerGameComponents(ComponentRegistry& registry) {
    // Each game folder adds its component types here as they are built.
    (void)registry;
}

} // namespace sky
