#pragma once

#include "platform/sdk/AndroidClass.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace sky {

class AndroidBridge;
class Settings;

/// The simulated Android permission plug-in. Its objects answer "IsPermissionGranted"
/// (activity, permission) with whether the device holds the permission, and
/// "RequestPermissionAsync" (activity, permissions, result proxy) by reporting each permission,
/// in order, as granted or denied through the proxy's "OnPermissionGranted" or
/// "OnPermissionDenied", from the bridge's callback thread.
///
/// The settings say what the device holds and what its user answers, as comma-separated lists
/// of permission names: "android.permissions.granted" the permissions held from the start,
/// "android.permissions.user-grants" those the user grants when asked (any other is denied). A
/// permission the user granted is held for the rest of the run.
class PermissionPlugin {
  public:
    static constexpr const char* kClassName = "com.skybrawl.permissions.PermissionPlugin";
    static constexpr const char* kResultInterface = "com.skybrawl.permissions.PermissionResult";

    PermissionPlugin(AndroidBridge& bridge, const Settings& settings)
        : bridge_(bridge), settings_(settings) {}

    /// The plug-in's class, for the bridge to host.
    [[nodiscard]] AndroidClass androidClass();

  private:
    void defineMethods(AndroidObject& object);
    [[nodiscard]] bool isGranted(const AndroidArguments& arguments);
    void requestAsync(const AndroidArguments& arguments);
    [[nodiscard]] bool holds(const std::string& permission);
    [[nodiscard]] std::vector<std::string> listSetting(const char* key) const;

    AndroidBridge& bridge_;
    const Settings& settings_;
    std::mutex grantedMutex_;
    std::set<std::string, std::less<>> grantedByUser_;
};

} // namespace sky
