#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <string>

namespace sky {

/// Plays a named sound at its object when it starts; the sound object moves and goes with it.
class PlaySFXOnStart : public Component {
  public:
    std::string sfx;

    static void describe(ComponentDescription<PlaySFXOnStart>& d);

  protected:
    void onStart() override;
};

} // namespace sky
