#include "ads/AdsComponents.h"

#include "ads/AdsSequence.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerAdsComponents(ComponentRegistry& registry) {
    registry.add<AdsSequence>("AdsSequence");
}

} // namespace sky
