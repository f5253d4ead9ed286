/*
 * Adds the shared component types to the registry it is given, each under a text equal to its
 * class name. nameAfterType in the singleton code asks that registry for the type's name.
 */
#include "game/common/CommonComponents.h"

#include "game/common/AudioPlayer.h"
#include "game/common/EventManagerSingleton.h"
#include "game/common/GameManager.h"
#include "game/common/TimeToLive.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerCommonComponents(ComponentRegistry& registry) {
    registry.add<AudioPlayer>("AudioPlayer");
    registry.add<TimeToLive>("TimeToLive");
    registry.add<EventManagerSingleton>("EventManagerSingleton");
    registry.add<GameManager>("GameManager");
}

} // namespace sky
