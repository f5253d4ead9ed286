#include "ads/LoadRewarded.h"

#include "ads/AdsSequence.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

void LoadRewarded::describe(ComponentDescription<LoadRewarded>& d) {
    d.field("interval", &LoadRewarded::interval).operation("ConvertTimer", &LoadRewarded::ConvertTimer);
}

void LoadRewarded::onStart() {
    interval = kPeriod;
}

void LoadRewarded::ConvertTimer() {
    interval -= time().deltaTime;
}

// The countdown restarts before the check, so a check that fails (logged by the controller)
// is simply tried again a period later.
void LoadRewarded::onUpdate() {
    if (interval > 0.f) {
        ConvertTimer();
        return;
    }
    interval = kPeriod;
    if (!AdsSequence::Internet_Available.get()) return;
    if (AdsSequence* ads = AdsSequence::instance.liveIn(engine())) ads->LoadRewarded();
}

} // namespace sky
