#pragma once

#include "ads/AdmobBannerAdapter.h"
#include "ads/AdmobInterstitialAdapter.h"
#include "ads/AdmobRewardedAdapter.h"
#include "ads/ApplovinAdapter.h"
#include "ads/ChartboostAdapter.h"
#include "ads/EngineAdsAdapter.h"
#include "ads/FacebookAdapter.h"
#include "ads/VungleAdapter.h"

#include <memory>

namespace sky {

/// Makes the ad controller's eight network adapters when it starts, one call each, in the
/// controller's order. The controller uses the factory that the engine provides as a service
/// (a test's, with recording adapters) and this one otherwise.
///
/// For now every adapter made here is a NoAdNetwork, which reaches no network: the game has no
/// ad network SDKs yet, so every show answers that nothing was ready.
class AdNetworkFactory {
  public:
    virtual ~AdNetworkFactory() = default;

    virtual std::unique_ptr<AdmobBannerAdapter> makeAdmobBanner();
    virtual std::unique_ptr<AdmobInterstitialAdapter> makeAdmobInit();
    virtual std::unique_ptr<EngineAdsAdapter> makeEngineAdsInit();
    virtual std::unique_ptr<ApplovinAdapter> makeApplovinInit();
    virtual std::unique_ptr<FacebookAdapter> makeFacebookInit();
    virtual std::unique_ptr<AdmobRewardedAdapter> makeAdmobrewardedInit();
    virtual std::unique_ptr<ChartboostAdapter> makeChartboostInit();
    virtual std::unique_ptr<VungleAdapter> makeVungle_Ads();
};

} // namespace sky
