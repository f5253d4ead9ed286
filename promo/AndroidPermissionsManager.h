#pragma once

#include "platform/core/PerEngine.h"
#include "promo/AndroidPermissionCallback.h"

#include <memory>
#include <string>
#include <vector>

namespace sky {

class AndroidBridge;
class AndroidObject;

/// The game's way to the Android permission plug-in, over the Android bridge. The activity and
/// the plug-in object are fetched once and reused for the rest of the run. A failure of the
/// bridge (no Android, a class or method missing) is thrown as AndroidError to the caller.
class AndroidPermissionsManager {
  public:
    static bool IsPermissionGranted(AndroidBridge& bridge, const std::string& permissionName);
    /// Returns at once; the results come later through the callback, from the Android side.
    static void RequestPermission(AndroidBridge& bridge, const std::vector<std::string>& permissionNames,
                                  std::shared_ptr<AndroidPermissionCallback> callback);

    static std::shared_ptr<AndroidObject> GetActivity(AndroidBridge& bridge);
    static std::shared_ptr<AndroidObject> GetPermissionsService(AndroidBridge& bridge);

  private:
    static inline PerEngine<std::shared_ptr<AndroidObject>> m_Activity;
    static inline PerEngine<std::shared_ptr<AndroidObject>> m_PermissionService;
};

} // namespace sky
