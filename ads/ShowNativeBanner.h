#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <cstdint>

namespace sky {

/// Put on a screen that carries the cross-promotion pop-up and a banner: while its object is
/// active, the pop-up is asked to show itself and a banner of kind BanerArgue is up.
class ShowNativeBanner : public Component {
  public:
    /// Designer-set; nothing reads it.
    std::int32_t Nativeargu = 0;
    /// Designer-set: the banner kind, 0 custom, 1 top; any other shows none.
    std::int32_t BanerArgue = 0;

    static void describe(ComponentDescription<ShowNativeBanner>& d);

  protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace sky
