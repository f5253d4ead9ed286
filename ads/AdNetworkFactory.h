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

class Engine;

/// Makes the ad controller's eight network adapters when it starts, one call each, in the
/// controller's order. The controller uses the factory that the engine provides as a service
/// (a test's, with recording adapters) and this one otherwise.
///
/// This one makes the game's adapters, on the ad SDKs that the engine provides; without them
/// (an engine with no runtime around it) it makes none but Chartboost's and Vungle's, which
/// need no SDK, and the controller's requests to the others fail.
class AdNetworkFactory {
  public:
    virtual ~AdNetworkFactory() = default;

    virtual std::unique_ptr<AdmobBannerAdapter> makeAdmobBanner(Engine& engine);
    virtual std::unique_ptr<AdmobInterstitialAdapter> makeAdmobInit(Engine& engine);
    virtual std::unique_ptr<EngineAdsAdapter> makeEngineAdsInit(Engine& engine);
    virtual std::unique_ptr<ApplovinAdapter> makeApplovinInit(Engine& engine);
    virtual std::unique_ptr<FacebookAdapter> makeFacebookInit(Engine& engine);
    virtual std::unique_ptr<AdmobRewardedAdapter> makeAdmobrewardedInit(Engine& engine);
    virtual std::unique_ptr<ChartboostAdapter> makeChartboostInit(Engine& engine);
    virtual std::unique_ptr<VungleAdapter> makeVungle_Ads(Engine& engine);
};

} // namespace sky
