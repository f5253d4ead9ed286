#include "ads/AdNetworkFactory.h"

#include "ads/NoAdNetwork.h"

namespace sky {

std::unique_ptr<AdmobBannerAdapter> AdNetworkFactory::makeAdmobBanner() {
    return std::make_unique<NoAdNetwork>();
}
std::unique_ptr<AdmobInterstitialAdapter> AdNetworkFactory::makeAdmobInit() {
    return std::make_unique<NoAdNetwork>();
}
std::unique_ptr<EngineAdsAdapter> AdNetworkFactory::makeEngineAdsInit() {
    return std::make_unique<NoAdNetwork>();
}
std::unique_ptr<ApplovinAdapter> AdNetworkFactory::makeApplovinInit() {
    return std::make_unique<NoAdNetwork>();
}
std::unique_ptr<FacebookAdapter> AdNetworkFactory::makeFacebookInit() {
    return std::make_unique<NoAdNetwork>();
}
std::unique_ptr<AdmobRewardedAdapter> AdNetworkFactory::makeAdmobrewardedInit() {
    return std::make_unique<NoAdNetwork>();
}
std::unique_ptr<ChartboostAdapter> AdNetworkFactory::makeChartboostInit() {
    return std::make_unique<NoAdNetwork>();
}
std::unique_ptr<VungleAdapter> AdNetworkFactory::makeVungle_Ads() {
    return std::make_unique<NoAdNetwork>();
}

} // namespace sky
