#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// On the hit volume of a laser projectile (a child of it): the laser flies through the hero
/// and whatever is on the layer lasers pass by, and ends at anything else.
class LaserController : public Component {
  public:
    /// The layer of the objects lasers pass by.
    static constexpr int kPassLayer = 8;

    static void describe(ComponentDescription<LaserController>&) {}

  protected:
    void onContact(const Contact& contact) override;
};

} // namespace sky
