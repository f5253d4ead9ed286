#include "game/flow/FlowComponents.h"

#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerFlowComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace sky
