/*
 * Answers each adapter call with nothingShown, ignores the arguments and keeps no state, so calls
 * may come in any order and number.
 */
#include "ads/NoAdNetwork.h"

namespace sky {

AdAnswer NoAdNetwork::RequestBanner(const std::string&) {
    return AdAnswer::nothingShown();
}
AdAnswer NoAdNetwork::RequestBannerLoding(const std::string&) {
    return AdAnswer::nothingShown();
}
// No banner goes up through this class, so there is none to take down.
AdAnswer NoAdNetwork::DestroyBanner() {
    return AdAnswer::nothingShown();
}
AdAnswer NoAdNetwork::RequestInterstitial(const std::string&) {
    return AdAnswer::nothingShown();
}
AdAnswer NoAdNetwork::ShowAdmob() {
    return AdAnswer::nothingShown();
}
AdAnswer NoAdNetwork::initialize(const std::string&) {
    return AdAnswer::nothingShown();
}
AdAnswer NoAdNetwork::Loadreward() {
    return AdAnswer::nothingShown();
}
// The answer is nothingShown and not a failure: having no network is the expected state here, with
// no reason to report.
AdAnswer NoAdNetwork::Show() {
    return AdAnswer::nothingShown();
}
AdAnswer NoAdNetwork::ShowRewardedAd(const std::string&) {
    return AdAnswer::nothingShown();
}
AdAnswer NoAdNetwork::ShowInterstitial() {
    return AdAnswer::nothingShown();
}
AdAnswer NoAdNetwork::Init_Fb(const std::string&) {
    return AdAnswer::nothingShown();
}
AdAnswer NoAdNetwork::cbInit(const std::string&, const std::string&) {
    return AdAnswer::nothingShown();
}
AdAnswer NoAdNetwork::init(const std::string&, const std::string&) {
    return AdAnswer::nothingShown();
}

} // namespace sky
