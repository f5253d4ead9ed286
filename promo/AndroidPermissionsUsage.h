#pragma once

#include "platform/core/PerEngine.h"
#include "promo/AndroidPermissionCallback.h"

#include <memory>
#include <string>
#include <vector>

namespace sky {

class AndroidBridge;

/// The external storage permission request: on Android, when the program may not write to
/// external storage, it asks the user for the write and read permissions and logs each
/// outcome. One shared instance per run.
class AndroidPermissionsUsage {
  public:
    static constexpr const char* WRITE_STORAGE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* READ_STORAGE_PERMISSION = "android.permission.READ_EXTERNAL_STORAGE";

    /// Write first, then read: the order of the one request.
    std::vector<std::string> permissionNames{WRITE_STORAGE_PERMISSION, READ_STORAGE_PERMISSION};

    /// The shared instance of this run, made on first access, on the bridge the runtime provides.
    static AndroidPermissionsUsage& Instance(AndroidBridge& bridge);

    /// Asks for the permissions when the write permission is missing.
    void InitiatePermissionsUsage();
    /// True when no request is needed: off Android, or with the write permission held. The
    /// read permission is not tested.
    [[nodiscard]] bool CheckPermissions();
    /// Returns before the user has answered.
    void AskForGrantPermissions();

    /// The result handlers, null until the first request makes them; every later one reuses them.
    [[nodiscard]] const AndroidPermissionCallback::Handler& grantedHandler() const { return granted_; }
    [[nodiscard]] const AndroidPermissionCallback::Handler& deniedHandler() const { return denied_; }

    explicit AndroidPermissionsUsage(AndroidBridge& bridge) : bridge_(bridge) {}

  private:
    static inline PerEngine<std::shared_ptr<AndroidPermissionsUsage>> _instance;

    AndroidBridge& bridge_;
    AndroidPermissionCallback::Handler granted_;
    AndroidPermissionCallback::Handler denied_;
};

} // namespace sky
