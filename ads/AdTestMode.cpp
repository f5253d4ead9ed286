/*
 * Both functions look up the live AdsSequence afresh at each call and keep no state.
 */
#include "ads/AdTestMode.h"

#include "ads/AdsSequence.h"

namespace sky {

bool adTestMode() {
    const AdsSequence* live = AdsSequence::instance.get();
    return live && live->Test_Ads;
}

SceneObject* adControllerObject() {
    AdsSequence* live = AdsSequence::instance.get();
    return live ? &live->object() : nullptr;
}

} // namespace sky
