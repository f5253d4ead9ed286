#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/SharedPerEngine.h"

#include <string>

namespace sky {

/// Put on a rewarded-ad button: each frame it makes the button interactable while either
/// network has a rewarded video loaded, and not interactable while neither has.
///
/// It also holds the rewarded availability texts, one per network that serves rewarded
/// videos, shared by the whole run. The adapters write them from their SDK's callback thread;
/// the controller's reload check and these buttons read them on the frame thread.
class adAvailable : public Component {
  public:
    /// AdMob: "Failed" at first and after a failed load, "called" while a reload is under way,
    /// "Loaded".
    static inline SharedPerEngine<std::string> AdmobRewardLoaded{"Failed"};
    /// The engine vendor's network: "Failed" at first, then "Loaded" or "Failed".
    static inline SharedPerEngine<std::string> EngineAdsRewardLoaded{"Failed"};

    static void describe(ComponentDescription<adAvailable>& d);

  protected:
    void onUpdate() override;
};

} // namespace sky
