#include "game/GameComponents.h"

#include "game/flow/FlowComponents.h"
#include "game/world/WorldComponents.h"

namespace sky {

void registerGameComponents(ComponentRegistry& registry) {
    registerFlowComponents(registry);
    registerWorldComponents(registry);
}

} // namespace sky
