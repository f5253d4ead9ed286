#include "game/world/Shoot.h"

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/PointSound.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/JsonTemplate.h"

namespace sky {

namespace {
constexpr float kReleaseSeconds = 0.9f;
constexpr const char* kMainCameraTag = "MainCamera";
} // namespace

Routine Shoot::ShootObject() {
    // The routine is hosted by the button, so the hero may be gone when the wait ends.
    const Ref<Shoot> self = this;
    co_await waitSeconds(kReleaseSeconds);
    if (!self || !attackTemplate || !attackPoint) co_return;
    const Transform& point = attackPoint->transform();
    engine().instantiate(*attackTemplate, point.position(), point.rotation());
    PointSound::play(engine(), attackSnd, listeningPoint(), 1.f);
}

glm::vec3 Shoot::listeningPoint() const {
    // Played at the camera, so the throw sounds as loud wherever the hero is.
    const SceneObject* camera = engine().findWithTag(kMainCameraTag);
    return camera ? camera->transform().position() : transform().position();
}

void Shoot::describe(ComponentDescription<Shoot>& d) {
    d.field("attackPoint", &Shoot::attackPoint)
        .field("attackTemplate", &Shoot::attackTemplate)
        .field("attackSnd", &Shoot::attackSnd);
}

} // namespace sky
