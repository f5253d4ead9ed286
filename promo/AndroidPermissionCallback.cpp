/*
 * Passes the two results of a permission request on to the handlers given at construction. The
 * constructor ties each method name to a member function through route, which checks the arguments
 * of an arriving call before it runs that function.
 */
#include "promo/AndroidPermissionCallback.h"

#include "platform/core/Log.h"
#include "platform/sdk/PermissionPlugin.h"

namespace sky {

AndroidPermissionCallback::AndroidPermissionCallback(Handler onGrantedCallback, Handler onDeniedCallback)
    : AndroidProxy(PermissionPlugin::kResultInterface), OnPermissionGrantedAction(std::move(onGrantedCallback)),
      OnPermissionDeniedAction(std::move(onDeniedCallback)) {
    route("OnPermissionGranted", &AndroidPermissionCallback::OnPermissionGranted);
    route("OnPermissionDenied", &AndroidPermissionCallback::OnPermissionDenied);
}

// A call without a permission name is one the interface does not have: it is logged, not
// guessed at.
void AndroidPermissionCallback::route(const char* method,
                                      void (AndroidPermissionCallback::*operation)(const std::string&) const) {
    // The function keeps this and the pointer to the name, so the object must stay at its address
    // while calls can arrive, and the name must last as long, as the constructor's literals do.
    implement(method, [this, method, operation](const AndroidArguments& arguments) {
        const std::string* name = arguments.size() == 1 ? std::get_if<std::string>(&arguments[0]) : nullptr;
        if (!name) {
            log().warning(std::string("Permission result ") + method + " came without a permission name");
            return;
        }
        (this->*operation)(*name);
    });
}

void AndroidPermissionCallback::OnPermissionGranted(const std::string& permissionName) const {
    // A result without a handler is dropped silently.
    if (OnPermissionGrantedAction) (*OnPermissionGrantedAction)(permissionName);
}

void AndroidPermissionCallback::OnPermissionDenied(const std::string& permissionName) const {
    if (OnPermissionDeniedAction) (*OnPermissionDeniedAction)(permissionName);
}

} // namespace sky
