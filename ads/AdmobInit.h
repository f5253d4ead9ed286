#pragma once

#include "ads/AdmobInterstitialAdapter.h"
#include "platform/sdk/AdmobInterstitial.h"
#include "platform/sdk/CallbackGuard.h"

#include <memory>
#include <string>

namespace sky {

class AdmobSdk;

/// AdMob interstitials. Each request makes a new interstitial; the one before is dropped as it
/// is, and whatever it had under way still ends and is still logged. The handlers run on
/// AdMob's callback thread: they log, and reload the interstitial that raised the event.
class AdmobInit final : public AdmobInterstitialAdapter {
  public:
    explicit AdmobInit(AdmobSdk& sdk) : sdk_(sdk) {}

    /// The interstitial of the last request; none before the first.
    std::shared_ptr<AdmobInterstitial> interstitial;

    /// In test mode AdMob's sample interstitial unit stands in for adUnitId.
    AdAnswer RequestInterstitial(const std::string& adUnitId) override;
    /// The same as RequestInterstitial.
    AdAnswer initialize(const std::string& id);
    /// A failure before the first request: there is no interstitial to show.
    AdAnswer ShowAdmob() override;
    [[nodiscard]] AdmobRequest CreateAdRequest() const;

    void HandleInterstitialLoaded(AdmobInterstitial& sender, const AdmobEventArgs& args);
    void HandleInterstitialFailedToLoad(AdmobInterstitial& sender, const AdmobEventArgs& args);
    void HandleInterstitialOpened(AdmobInterstitial& sender, const AdmobEventArgs& args);
    void HandleInterstitialClosed(AdmobInterstitial& sender, const AdmobEventArgs& args);
    void HandleInterstitialLeftApplication(AdmobInterstitial& sender, const AdmobEventArgs& args);

  private:
    using Handler = void (AdmobInit::*)(AdmobInterstitial&, const AdmobEventArgs&);
    void subscribe(AdmobInterstitial::Event& event, Handler handler);

    AdmobSdk& sdk_;
    // Last, so that it goes first: no handler runs once the adapter is on its way out.
    CallbackGuard guard_;
};

} // namespace sky
