#pragma once

#include "platform/core/Ref.h"
#include "platform/sdk/AdLoadState.h"
#include "platform/sdk/SdkEvent.h"

#include <functional>
#include <memory>
#include <string>

namespace sky {

class SceneObject;
class SdkNetwork;

/// An Audience Network interstitial of one placement. Its callbacks are delivered on the frame
/// thread, through the scene object it is registered with: before it is registered, or once that
/// object is gone, none arrives. A disposed interstitial does nothing more, and one of it still
/// on screen stays there until it is closed, without callbacks. Frame thread only.
class AudienceInterstitial : public std::enable_shared_from_this<AudienceInterstitial> {
  public:
    AudienceInterstitial(SdkNetwork& network, std::string placement);

    SdkEvent<> didLoad;
    /// With the error's text.
    SdkEvent<const std::string&> didFailWithError;
    SdkEvent<> willLogImpression;
    SdkEvent<> didClick;
    SdkEvent<> didClose;

    void registerWith(SceneObject& object);
    void load();
    /// True when a loaded ad came up on screen.
    bool show();
    void dispose();

  private:
    void endLoad(std::uint64_t load, bool filled, const std::string& error);
    void leaveScreen();
    void deliver(std::function<void(AudienceInterstitial&)> callback);

    SdkNetwork& network_;
    const std::string placement_;
    AdLoadState state_;
    Ref<SceneObject> receiver_;
    bool disposed_ = false;
};

} // namespace sky
