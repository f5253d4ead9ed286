#include "promo/StoragePermissions.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentDescription.h"
#include "platform/sdk/AndroidBridge.h"
#include "promo/AndroidPermissionsUsage.h"

#include <exception>

namespace sky {

void StoragePermissions::describe(ComponentDescription<StoragePermissions>&) {}

// The request lets a failure of the Android side through to its caller; here, at the top of the
// game, it is logged and the menu goes on.
void StoragePermissions::onStart() {
    AndroidBridge* bridge = engine().service<AndroidBridge>();
    if (!bridge) return;
    try {
        AndroidPermissionsUsage::Instance(*bridge).InitiatePermissionsUsage();
    } catch (const std::exception& e) {
        log().warning(std::string("The storage permission request failed: ") + e.what());
    }
}

} // namespace sky
