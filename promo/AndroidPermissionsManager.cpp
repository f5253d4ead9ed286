/*
 * Sends permission checks and requests to the plug-in object over the Android bridge, each with
 * the activity as its first argument. Both objects come from getters that look them up on first
 * use and keep them, so the calls here may come in either order.
 */
#include "promo/AndroidPermissionsManager.h"

#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/PermissionPlugin.h"

namespace sky {

bool AndroidPermissionsManager::IsPermissionGranted(AndroidBridge& bridge, const std::string& permissionName) {
    return GetPermissionsService(bridge)->callBool("IsPermissionGranted", {GetActivity(bridge), permissionName});
}

void AndroidPermissionsManager::RequestPermission(AndroidBridge& bridge,
                                                  const std::vector<std::string>& permissionNames,
                                                  std::shared_ptr<AndroidPermissionCallback> callback) {
    // The callback crosses the bridge as its base type, a shared AndroidProxy, so it is converted
    // before it joins the argument list.
    std::shared_ptr<AndroidProxy> proxy = std::move(callback);
    (void)GetPermissionsService(bridge)->call("RequestPermissionAsync",
                                              {GetActivity(bridge), permissionNames, std::move(proxy)});
}

std::shared_ptr<AndroidObject> AndroidPermissionsManager::GetActivity(AndroidBridge& bridge) {
    // When the lookup throws, nothing has been stored, so the next call looks again.
    if (!m_Activity.get())
        m_Activity.set(bridge.getStatic(AndroidBridge::kPlayerClass, AndroidBridge::kActivityField));
    return m_Activity.get();
}

std::shared_ptr<AndroidObject> AndroidPermissionsManager::GetPermissionsService(AndroidBridge& bridge) {
    if (!m_PermissionService.get()) m_PermissionService.set(bridge.newObject(PermissionPlugin::kClassName));
    return m_PermissionService.get();
}

} // namespace sky
