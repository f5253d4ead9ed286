#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Where the scene's placed sounds are heard from: its object's place and turn, given to the
/// audio service every frame (the main camera carries it). Without one they are heard from the
/// world's origin.
class AudioListener : public Component {
  public:
    static void describe(ComponentDescription<AudioListener>& d);

  protected:
    void onEnable() override { hear(); }
    void onUpdate() override { hear(); }

  private:
    void hear();
};

} // namespace sky
