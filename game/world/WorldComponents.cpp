/*
 * Ties the world's component classes to the names the registry knows them by. Registration also
 * matters after loading: AnimationEvents asks the registry for a component's type and passes over
 * a component whose type it does not find, so operations such as SelectAlien can be reached by an
 * animation event only through an entry here.
 */
#include "game/world/WorldComponents.h"

#include "game/world/AnimationController.h"
#include "game/world/BlinkingCtrl.h"
#include "game/world/ButtonHandler.h"
#include "game/world/ContainerWiddth.h"
#include "game/world/HitSounds.h"
#include "game/world/LaserController.h"
#include "game/world/LevelInit.h"
#include "game/world/OrbitCamera2.h"
#include "game/world/PlaySFXOnStart.h"
#include "game/world/PlayerController.h"
#include "game/world/RotateController.h"
#include "game/world/Shoot.h"
#include "game/world/ShowWithinReach.h"
#include "game/world/SpawnAlien.h"
#include "game/world/StarRotation.h"
#include "game/world/ThrowObject.h"
#include "game/world/TotalScoreText.h"
#include "game/world/TriggerEventHandler.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerWorldComponents(ComponentRegistry& registry) {
    registry.add<LevelInit>("LevelInit");
    registry.add<PlaySFXOnStart>("PlaySFXOnStart");
    registry.add<HitSounds>("HitSounds");
    registry.add<BlinkingCtrl>("BlinkingCtrl");
    // The string is a key separate from the C++ class name. Renaming the class leaves the key
    // alone, while changing the string, unusual spelling included, breaks whatever looks the
    // component up by it.
    registry.add<ContainerWiddth>("ContainerWiddth");
    registry.add<PlayerController>("PlayerController");
    registry.add<ButtonHandler>("ButtonHandler");
    registry.add<Shoot>("Shoot");
    registry.add<LaserController>("LaserController");
    registry.add<TotalScoreText>("TotalScoreText");
    registry.add<ShowWithinReach>("ShowWithinReach");
    registry.add<AnimationController>("AnimationController");
    registry.add<OrbitCamera2>("OrbitCamera2");
    registry.add<RotateController>("RotateController");
    registry.add<SpawnAlien>("SpawnAlien");
    registry.add<StarRotation>("StarRotation");
    registry.add<ThrowObject>("ThrowObject");
    registry.add<TriggerEventHandler>("TriggerEventHandler");
}

} // namespace sky
