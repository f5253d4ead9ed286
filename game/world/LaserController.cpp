#include "game/world/LaserController.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

void LaserController::onContact(const Contact& contact) {
    if (!contact.other) return;
    if (contact.other->compareTag("Player") || contact.other->layer() == kPassLayer) return;
    // The whole projectile goes; a laser built without a parent goes on its own.
    SceneObject* projectile = object().parent();
    engine().destroy(projectile ? *projectile : object());
}

} // namespace sky
