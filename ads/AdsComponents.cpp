/*
 * Binds eight component types to the text names the registry knows them by. Each string is written
 * separately from its class, so renaming a class here leaves the registered name as it was until
 * the string changes too.
 */
#include "ads/AdsComponents.h"

#include "ads/Ad.h"
#include "ads/AdsSequence.h"
#include "ads/DestroyNativeBanner.h"
#include "ads/LoadRewarded.h"
#include "ads/Reader.h"
#include "ads/Rewarded_ad.h"
#include "ads/ShowNativeBanner.h"
#include "ads/adAvailable.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerAdsComponents(ComponentRegistry& registry) {
    registry.add<AdsSequence>("AdsSequence");
    registry.add<Reader>("Reader");
    registry.add<ShowNativeBanner>("ShowNativeBanner");
    registry.add<DestroyNativeBanner>("DestroyNativeBanner");
    registry.add<Ad>("Ad");
    registry.add<Rewarded_ad>("Rewarded_ad");
    registry.add<adAvailable>("adAvailable");
    registry.add<LoadRewarded>("LoadRewarded");
}

} // namespace sky
