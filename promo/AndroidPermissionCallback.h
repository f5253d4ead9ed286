#pragma once

#include "platform/sdk/AndroidProxy.h"

#include <functional>
#include <memory>
#include <string>

namespace sky {

/// The program's side of the permission plug-in's result interface: the plug-in reports each
/// permission through it, from the Android side's thread, and it hands the name to the handler
/// of that outcome.
class AndroidPermissionCallback : public AndroidProxy {
  public:
    /// Takes a permission name; shared, so that every request of a flow hands over the same one.
    using Handler = std::shared_ptr<const std::function<void(const std::string&)>>;

    /// May be null: that outcome then calls nothing.
    Handler OnPermissionGrantedAction;
    Handler OnPermissionDeniedAction;

    AndroidPermissionCallback(Handler onGrantedCallback, Handler onDeniedCallback);

    void OnPermissionGranted(const std::string& permissionName) const;
    void OnPermissionDenied(const std::string& permissionName) const;

  private:
    void route(const char* method, void (AndroidPermissionCallback::*operation)(const std::string&) const);
};

} // namespace sky
