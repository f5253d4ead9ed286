#include "ads/AdsComponents.h"

#include "ads/AdsSequence.h"
#include "ads/Reader.h"
#include "ads/ShowNativeBanner.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerAdsComponents(ComponentRegistry& registry) {
    registry.add<AdsSequence>("AdsSequence");
    registry.add<Reader>("Reader");
    registry.add<ShowNativeBanner>("ShowNativeBanner");
}

} // namespace sky
