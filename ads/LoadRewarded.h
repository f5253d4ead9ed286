#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Keeps rewarded videos loading: every 5 seconds of game time (plus a frame) it asks the ad
/// controller to reload those that failed, while the configuration found a connection at start.
class LoadRewarded : public Component {
  public:
    static constexpr float kPeriod = 5.f;

    /// Seconds until the next check. Designer-set, but the start sets it to kPeriod, so the
    /// designer's value has no effect.
    float interval = 10.f;

    /// Counts the last frame off the interval. Nothing in the game calls it.
    void ConvertTimer();

    static void describe(ComponentDescription<LoadRewarded>& d);

  protected:
    void onStart() override;
    void onUpdate() override;
};

} // namespace sky
