#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <memory>

namespace sky {

/// The hero's punch and kick sounds, played from the animations' events at the main camera,
/// at full volume and apart from the sound player.
class HitSounds : public Component {
  public:
    std::shared_ptr<const AudioClip> RPunch;
    std::shared_ptr<const AudioClip> LPunch;
    std::shared_ptr<const AudioClip> RKick;

    void RightPunch();
    void LeftPunch();
    void Kick();

    static void describe(ComponentDescription<HitSounds>& d);

  private:
    void playAtCamera(const std::shared_ptr<const AudioClip>& clip);
};

} // namespace sky
