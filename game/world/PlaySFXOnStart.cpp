#include "game/world/PlaySFXOnStart.h"

#include "game/common/GlobalAudioPlayer.h"
#include "platform/core/SceneObject.h"

namespace sky {

void PlaySFXOnStart::onStart() {
    GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform().position(), &object());
}

} // namespace sky
