#include "game/world/StarRotation.h"

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/PointSound.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

namespace {
constexpr float kDegreesPerSpeed = 100.f;
} // namespace

void StarRotation::onUpdate() {
    transform().rotateLocal({0.f, 0.f, time().deltaTime * rotateSpeed * kDegreesPerSpeed});
}

void StarRotation::onContact(const Contact&) {
    // One contact is enough: a second one in the same step must not play the sound again.
    if (taken_) return;
    taken_ = true;
    SceneObject* pickup = object().parent();
    engine().destroy(pickup ? *pickup : object());
    PointSound::play(engine(), starHitSound, transform().position(), 1.f);
}

void StarRotation::describe(ComponentDescription<StarRotation>& d) {
    d.field("rotateSpeed", &StarRotation::rotateSpeed).field("starHitSound", &StarRotation::starHitSound);
}

} // namespace sky
