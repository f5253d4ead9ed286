/*
 * Copies three Vungle identifiers from the settings when constructed; without settings they stay
 * empty, and init ignores its arguments and shows nothing.
 */
#include "ads/Vungle_Ads.h"

#include "platform/core/Settings.h"

namespace sky {

Vungle_Ads::Vungle_Ads(const Settings* settings) {
    if (!settings) return;
    appID = settings->get("vungle.app-id");
    placementID1 = settings->get("vungle.placement-1");
    placementID2 = settings->get("vungle.placement-2");
}

AdAnswer Vungle_Ads::init(const std::string&, const std::string&) {
    return AdAnswer::nothingShown();
}

} // namespace sky
