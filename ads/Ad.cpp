#include "ads/Ad.h"

#include "ads/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"
#include "platform/ui/Button.h"

namespace sky {

void Ad::describe(ComponentDescription<Ad>& d) {
    d.field("argu", &Ad::argu).operation("OnButtonClick", &Ad::OnButtonClick);
}

void Ad::onEnable() {
    Button* button = object().getComponent<Button>();
    if (!button) {
        log().warning("Ad on '" + object().name() + "' has no button to listen to");
        return;
    }
    button->addListener([this] { OnButtonClick(); });
}

// Every run-time listener of the button goes, not just this one: a panel switched off and on
// again then holds exactly one, so a press still makes one request.
void Ad::onDisable() {
    if (Button* button = object().getComponent<Button>()) button->removeAllListeners();
}

void Ad::OnButtonClick() {
    if (AdsSequence* ads = AdsSequence::instance.liveIn(engine())) ads->ShowInterstitialAds(argu);
}

} // namespace sky
