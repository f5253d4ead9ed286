#include "ads/adAvailable.h"

#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"
#include "platform/ui/Button.h"

namespace sky {

void adAvailable::describe(ComponentDescription<adAvailable>&) {}

// Any other pair of texts leaves the button as it is; the adapters write none.
void adAvailable::onUpdate() {
    Button* button = object().getComponent<Button>();
    if (!button) return;
    const std::string admob = AdmobRewardLoaded.get();
    const std::string engineAds = EngineAdsRewardLoaded.get();
    if (engineAds == "Loaded" || admob == "Loaded")
        button->interactable = true;
    else if (engineAds == "Failed" && (admob == "Failed" || admob == "called"))
        button->interactable = false;
}

} // namespace sky
