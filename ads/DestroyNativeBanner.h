#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Put on a close button: a press takes the banners and the cross-promotion pop-up down.
class DestroyNativeBanner : public Component {
  public:
    void OnButtonClick();

    static void describe(ComponentDescription<DestroyNativeBanner>& d);

  protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace sky
