/*
 * Links the button on its own object to the ad controller while enabled: onEnable adds a listener,
 * and each press passes through OnButtonClick to the controller.
 */
#include "ads/DestroyNativeBanner.h"

#include "ads/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"
#include "platform/ui/Button.h"

namespace sky {

void DestroyNativeBanner::describe(ComponentDescription<DestroyNativeBanner>& d) {
    d.operation("OnButtonClick", &DestroyNativeBanner::OnButtonClick);
}

void DestroyNativeBanner::onEnable() {
    Button* button = object().getComponent<Button>();
    if (!button) {
        log().warning("DestroyNativeBanner on '" + object().name() + "' has no button to listen to");
        return;
    }
    button->addListener([this] { OnButtonClick(); });
}

// Clears all of the button's listeners, not just this component's; otherwise each re-enable would
// add another and one press would run OnButtonClick repeatedly.
void DestroyNativeBanner::onDisable() {
    if (Button* button = object().getComponent<Button>()) button->removeAllListeners();
}

// NativeDestroy removes the banners a second time; it is also what hides the pop-up.
void DestroyNativeBanner::OnButtonClick() {
    // Without a live controller the press does nothing, so the pop-up stays as well.
    AdsSequence* ads = AdsSequence::instance.liveIn(engine());
    if (!ads) return;
    ads->DestroyBannerAds();
    ads->NativeDestroy();
}

} // namespace sky
