/*
 * Checks the write permission and, when it is missing, sends one request for both storage
 * permissions, whose outcomes end as log lines.
 */
#include "promo/AndroidPermissionsUsage.h"

#include "platform/core/Log.h"
#include "platform/sdk/AndroidBridge.h"
#include "promo/AndroidPermissionsManager.h"

namespace sky {

namespace {
// The handler keeps the pointer, not a copy of the text, so the line must outlive it, as a string
// literal does.
AndroidPermissionCallback::Handler logging(const char* line) {
    return std::make_shared<const std::function<void(const std::string&)>>(
        [line](const std::string&) { log().info(line); });
}
} // namespace

AndroidPermissionsUsage& AndroidPermissionsUsage::Instance(AndroidBridge& bridge) {
    // The bridge of the first call stays with the instance; one passed later is not looked at.
    if (!_instance.get()) _instance.set(std::make_shared<AndroidPermissionsUsage>(bridge));
    return *_instance.get();
}

void AndroidPermissionsUsage::InitiatePermissionsUsage() {
    if (!CheckPermissions()) AskForGrantPermissions();
}

bool AndroidPermissionsUsage::CheckPermissions() {
    if (!bridge_.isAndroid()) return true;
    return AndroidPermissionsManager::IsPermissionGranted(bridge_, WRITE_STORAGE_PERMISSION);
}

void AndroidPermissionsUsage::AskForGrantPermissions() {
    if (!granted_) granted_ = logging("permissions granted");
    if (!denied_) denied_ = logging("permissions denied");
    AndroidPermissionsManager::RequestPermission(bridge_, permissionNames,
                                                 std::make_shared<AndroidPermissionCallback>(granted_, denied_));
}

} // namespace sky
