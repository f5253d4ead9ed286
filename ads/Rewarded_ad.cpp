/*
 * Turns a click on the object's button into a rewarded-ad request. The listener is added when the
 * object is enabled and removed when it is disabled, and each click looks up the live ad
 * controller afresh.
 */
#include "ads/Rewarded_ad.h"

#include "ads/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"
#include "platform/ui/Button.h"

namespace sky {

void Rewarded_ad::describe(ComponentDescription<Rewarded_ad>& d) {
    d.field("argu", &Rewarded_ad::argu).operation("OnButtonClick", &Rewarded_ad::OnButtonClick);
}

void Rewarded_ad::onEnable() {
    Button* button = object().getComponent<Button>();
    if (!button) {
        log().warning("Rewarded_ad on '" + object().name() + "' has no button to listen to");
        return;
    }
    button->addListener([this] { OnButtonClick(); });
}

// As with Ad: the button's run-time listeners all go, so repeated openings add no extra request.
void Rewarded_ad::onDisable() {
    if (Button* button = object().getComponent<Button>()) button->removeAllListeners();
}

void Rewarded_ad::OnButtonClick() {
    // argu is read at the click, so a later change to it counts; without a live controller the
    // click does nothing.
    if (AdsSequence* ads = AdsSequence::instance.liveIn(engine())) ads->ShowRewardedAds(argu);
}

} // namespace sky
