/*
 * Plays one of three clips at a point in the scene: each named operation picks its clip and
 * playAtCamera finds the place for it.
 */
#include "game/world/HitSounds.h"

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/PointSound.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
} // namespace

void HitSounds::RightPunch() {
    playAtCamera(RPunch);
}

void HitSounds::LeftPunch() {
    playAtCamera(LPunch);
}

void HitSounds::Kick() {
    playAtCamera(RKick);
}

// The camera is looked up for every sound, so no reference to it can go stale when the camera is
// replaced. The position is read at that moment.
void HitSounds::playAtCamera(const std::shared_ptr<const AudioClip>& clip) {
    // Where a scene has no camera yet, the sound plays at the hero instead.
    const SceneObject* camera = engine().findWithTag(kMainCameraTag);
    const glm::vec3 at = camera ? camera->transform().position() : transform().position();
    PointSound::play(engine(), clip, at);
}

void HitSounds::describe(ComponentDescription<HitSounds>& d) {
    d.field("RPunch", &HitSounds::RPunch)
        .field("LPunch", &HitSounds::LPunch)
        .field("RKick", &HitSounds::RKick);
    d.operation("RightPunch", &HitSounds::RightPunch)
        .operation("LeftPunch", &HitSounds::LeftPunch)
        .operation("Kick", &HitSounds::Kick);
}

} // namespace sky
