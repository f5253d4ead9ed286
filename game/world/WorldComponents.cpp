#include "game/world/WorldComponents.h"

#include "game/world/BlinkingCtrl.h"
#include "game/world/ButtonHandler.h"
#include "game/world/ContainerWiddth.h"
#include "game/world/HitSounds.h"
#include "game/world/LaserController.h"
#include "game/world/LevelInit.h"
#include "game/world/PlaySFXOnStart.h"
#include "game/world/PlayerController.h"
#include "game/world/Shoot.h"
#include "game/world/ShowWithinReach.h"
#include "game/world/TotalScoreText.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerWorldComponents(ComponentRegistry& registry) {
    registry.add<LevelInit>("LevelInit");
    registry.add<PlaySFXOnStart>("PlaySFXOnStart");
    registry.add<HitSounds>("HitSounds");
    registry.add<BlinkingCtrl>("BlinkingCtrl");
    registry.add<ContainerWiddth>("ContainerWiddth");
    registry.add<PlayerController>("PlayerController");
    registry.add<ButtonHandler>("ButtonHandler");
    registry.add<Shoot>("Shoot");
    registry.add<LaserController>("LaserController");
    registry.add<TotalScoreText>("TotalScoreText");
    registry.add<ShowWithinReach>("ShowWithinReach");
}

} // namespace sky
