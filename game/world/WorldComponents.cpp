#include "game/world/WorldComponents.h"

#include "game/world/BlinkingCtrl.h"
#include "game/world/ContainerWiddth.h"
#include "game/world/EventManagerSingleton.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerWorldComponents(ComponentRegistry& registry) {
    registry.add<BlinkingCtrl>("BlinkingCtrl");
    registry.add<ContainerWiddth>("ContainerWiddth");
    registry.add<EventManagerSingleton>("EventManagerSingleton");
}

} // namespace sky
