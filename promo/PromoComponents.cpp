/*
 * Adds the pop-up and the storage permission component to the given registry, each under its class
 * name.
 */
#include "promo/PromoComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "promo/Promo_Image.h"
#include "promo/StoragePermissions.h"

namespace sky {

void registerPromoComponents(ComponentRegistry& registry) {
    registry.add<Promo_Image>("Promo_Image");
    registry.add<StoragePermissions>("StoragePermissions");
}

} // namespace sky
