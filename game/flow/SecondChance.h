#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/SharedEvent.h"

#include <atomic>
#include <memory>

namespace sky {

/// The reward of a watched rewarded video in the gameplay scene: when one completes while the
/// level-failed window is up, the hero comes back with full health and the level goes on from
/// where it was lost (the defeated enemies stay defeated). One revival per completed video.
class SecondChance : public Component {
  public:
    static void describe(ComponentDescription<SecondChance>& d);

  protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

  private:
    void grant();

    // The completion comes on the SDK's thread and may still reach a handler that was just
    // removed: it only counts, into a counter the handler shares.
    std::shared_ptr<std::atomic<int>> completed_ = std::make_shared<std::atomic<int>>(0);
    SharedEvent::HandlerId handler_ = 0;
};

} // namespace sky
