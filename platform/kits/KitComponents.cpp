/*
 * Ties each kit component type to a name in the given registry, so that scene data can ask for it
 * by that name.
 */
#include "platform/kits/KitComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/kits/BikeController.h"
#include "platform/kits/CameraRig.h"
#include "platform/kits/DamageVolume.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/FighterPose.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/Projectile.h"

namespace sky {

void registerKitComponents(ComponentRegistry& registry) {
    // The name is a string of its own, not derived from the type: renaming a class must leave it
    // as it is.
    registry.add<HeroController>("HeroController");
    registry.add<EnemyAI>("EnemyAI");
    registry.add<BikeController>("BikeController");
    registry.add<MiniMap>("MiniMap");
    registry.add<DamageVolume>("DamageVolume");
    registry.add<Projectile>("Projectile");
    registry.add<FighterPose>("FighterPose");
    registry.add<CameraRig>("CameraRig");
}

} // namespace sky
