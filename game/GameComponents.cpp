/*
 * Gathers the registration of the common, flow, world, ads and promo components into one call,
 * which passes the same registry to each group in turn.
 */
#include "game/GameComponents.h"

#include "ads/AdsComponents.h"
#include "game/common/CommonComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/world/WorldComponents.h"
#include "promo/PromoComponents.h"

namespace sky {

void registerGameComponents(ComponentRegistry& registry) {
    registerCommonComponents(registry);
    registerFlowComponents(registry);
    registerWorldComponents(registry);
    registerAdsComponents(registry);
    registerPromoComponents(registry);
}

} // namespace sky
