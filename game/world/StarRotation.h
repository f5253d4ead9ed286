#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <memory>

namespace sky {

/// A collectible star: spins about its own forward axis and, at its first contact with
/// anything, goes with its whole pickup and plays its sound where it was.
class StarRotation : public Component {
  public:
    float rotateSpeed = 3.f;
    std::shared_ptr<const AudioClip> starHitSound;

    static void describe(ComponentDescription<StarRotation>& d);

  protected:
    void onUpdate() override;
    void onContact(const Contact& contact) override;

  private:
    bool taken_ = false;
};

} // namespace sky
