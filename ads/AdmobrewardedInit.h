#pragma once

#include "ads/AdmobRewardedAdapter.h"
#include "platform/sdk/AdmobRewardedVideo.h"
#include "platform/sdk/CallbackGuard.h"
#include "platform/sdk/SharedValue.h"

#include <string>

namespace sky {

class AdmobSdk;

/// AdMob rewarded videos, and the AdMob rewarded availability text. The handlers run on AdMob's
/// callback thread: they log, set the text, start the next load and raise the controller's
/// rewarded completion event; they reach no game object.
class AdmobrewardedInit final : public AdmobRewardedAdapter {
  public:
    explicit AdmobrewardedInit(AdmobSdk& sdk) : sdk_(sdk) {}

    /// The SDK's one shared rewarded-video object, fetched again at each request; not owned.
    /// None before the first request.
    AdmobRewardedVideo* rewarded = nullptr;
    /// The unit given at set-up; the reloads outside test mode use it. The callback thread reads
    /// it when an ad opens.
    SharedValue<std::string> adID;

    /// The first request uses id even in test mode.
    AdAnswer initialize(const std::string& id) override;
    void Requestrewarded(const std::string& adUnitId);
    /// Sets the text to "called" in every case; a failure outside test mode before any request.
    AdAnswer Loadreward() override;
    /// A failure before any request: there is no rewarded object to show.
    AdAnswer ShowAdmob() override;
    [[nodiscard]] AdmobRequest CreateAdRequest() const;

    void HandlerewardedLoaded(AdmobRewardedVideo& sender, const AdmobEventArgs& args);
    void HandlerewardedFailedToLoad(AdmobRewardedVideo& sender, const AdmobEventArgs& args);
    void HandlerewardedOpened(AdmobRewardedVideo& sender, const AdmobEventArgs& args);
    void HandleRewardBasedVideoRewarded(AdmobRewardedVideo& sender, const AdmobEventArgs& args);
    void HandlerewardedClosed(AdmobRewardedVideo& sender, const AdmobEventArgs& args);
    void HandlerewardedLeftApplication(AdmobRewardedVideo& sender, const AdmobEventArgs& args);

  private:
    using Handler = void (AdmobrewardedInit::*)(AdmobRewardedVideo&, const AdmobEventArgs&);
    void subscribeOnce();
    void subscribe(AdmobRewardedVideo::Event& event, Handler handler);

    AdmobSdk& sdk_;
    bool subscribed_ = false;
    // Last, so that it goes first: no handler runs once the adapter is on its way out.
    CallbackGuard guard_;
};

} // namespace sky
