#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Removes its object LifeTime seconds of game time after it starts.
class TimeToLive : public Component {
  public:
    float LifeTime = 1.f;

    static void describe(ComponentDescription<TimeToLive>& d);

  protected:
    void onStart() override;
};

} // namespace sky
