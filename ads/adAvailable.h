#pragma once

#include "platform/core/SharedPerEngine.h"

#include <string>

namespace sky {

/// The rewarded availability texts, one per network that serves rewarded videos, shared by the
/// whole run. The adapters write them from their SDK's callback thread; the controller's reload
/// check and the rewarded-ad buttons read them on the frame thread. The component that enables
/// a rewarded-ad button by them comes with the screens' ad triggers.
class adAvailable {
  public:
    /// AdMob: "Failed" at first and after a failed load, "called" while a reload is under way,
    /// "Loaded".
    static inline SharedPerEngine<std::string> AdmobRewardLoaded{"Failed"};
    /// The engine vendor's network: "Failed" at first, then "Loaded" or "Failed".
    static inline SharedPerEngine<std::string> EngineAdsRewardLoaded{"Failed"};
};

} // namespace sky
