/*
 * Plays the chosen effect once, when the component starts, at the place the object has at that
 * moment.
 */
#include "game/world/PlaySFXOnStart.h"

#include "game/common/GlobalAudioPlayer.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

void PlaySFXOnStart::onStart() {
    GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform().position(), &object());
}

void PlaySFXOnStart::describe(ComponentDescription<PlaySFXOnStart>& d) {
    d.field("sfx", &PlaySFXOnStart::sfx);
}

} // namespace sky
