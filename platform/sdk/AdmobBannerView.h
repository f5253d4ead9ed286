#pragma once

#include "platform/sdk/AdLoadState.h"
#include "platform/sdk/AdOnScreen.h"
#include "platform/sdk/AdmobRequest.h"

#include <memory>
#include <string>

namespace sky {

class SdkNetwork;

/// An AdMob banner of one unit, at a named place or at a position. It comes on screen by itself
/// once it has loaded, and stays there until it is hidden or destroyed; a failed load simply
/// shows nothing. Frame thread only.
class AdmobBannerView : public std::enable_shared_from_this<AdmobBannerView> {
  public:
    AdmobBannerView(SdkNetwork& network, std::string unit, BannerSize size, BannerPlace place);
    AdmobBannerView(SdkNetwork& network, std::string unit, BannerSize size, int x, int y);

    void load(const AdmobRequest& request);
    void hide();
    /// A destroyed banner leaves the screen for good; what is asked of it afterwards does nothing.
    void destroy();
    [[nodiscard]] bool isVisible() const { return onScreen_ != 0; }

  private:
    void endLoad(std::uint64_t load, bool filled);
    void leaveScreen();
    [[nodiscard]] std::string where() const;

    SdkNetwork& network_;
    AdOnScreen look_;
    AdLoadState state_;
    int onScreen_ = 0;
    bool hidden_ = false;
    bool destroyed_ = false;
};

} // namespace sky
