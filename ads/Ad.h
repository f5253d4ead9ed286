#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <cstdint>

namespace sky {

/// Put on a button: each press asks the ad controller for an interstitial of placement argu.
class Ad : public Component {
  public:
    /// Designer-set: the placement number.
    std::int32_t argu = 0;

    void OnButtonClick();

    static void describe(ComponentDescription<Ad>& d);

  protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace sky
