/*
 * Answers permission queries and requests made through the Android bridge, with settings playing
 * the part of the system and the user. Both methods check their arguments before recording the
 * call, so a malformed call throws AndroidError and leaves no record. A request works out its
 * answers at once and posts them to the callback thread, which stores each grant and tells the
 * proxy. Later queries combine the held setting with those stored grants, which the two threads
 * share under a mutex.
 */
#include "platform/sdk/PermissionPlugin.h"

#include "platform/core/Settings.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/AndroidError.h"
#include "platform/sdk/AndroidProxy.h"

#include <algorithm>
#include <sstream>

namespace sky {

namespace {

constexpr const char* kHeldSetting = "android.permissions.granted";
constexpr const char* kUserGrantsSetting = "android.permissions.user-grants";

// Returns a reference into the argument list, valid only as long as that list. Positions count
// from 0 but the message counts from 1: a missing position 1 is reported as argument 2.
template <class T>
const T& argument(const AndroidArguments& arguments, std::size_t position, const char* method) {
    const T* value = position < arguments.size() ? std::get_if<T>(&arguments[position]) : nullptr;
    if (!value)
        throw AndroidError(std::string("PermissionPlugin.") + method + ": argument " +
                           std::to_string(position + 1) + " is missing or of the wrong kind");
    return *value;
}

void requireActivity(const AndroidArguments& arguments, const char* method) {
    // A null pointer of the right kind passes the type check, so null is tested separately.
    if (!argument<std::shared_ptr<AndroidObject>>(arguments, 0, method))
        throw AndroidError(std::string("PermissionPlugin.") + method + ": the activity is null");
}

std::string describeAll(const AndroidArguments& arguments) {
    std::string text;
    for (const AndroidValue& value : arguments)
        text += " " + AndroidBridge::describe(value);
    return text;
}

} // namespace

AndroidClass PermissionPlugin::androidClass() {
    // The class and the objects it makes hold a plain pointer to the plugin, which must outlive
    // calls to their methods.
    return AndroidClass(kClassName, [this](AndroidObject& object) { defineMethods(object); });
}

void PermissionPlugin::defineMethods(AndroidObject& object) {
    object.define("IsPermissionGranted",
                  [this](const AndroidArguments& arguments) -> AndroidValue { return isGranted(arguments); });
    object.define("RequestPermissionAsync", [this](const AndroidArguments& arguments) -> AndroidValue {
        requestAsync(arguments);
        return std::monostate{};
    });
}

bool PermissionPlugin::isGranted(const AndroidArguments& arguments) {
    requireActivity(arguments, "IsPermissionGranted");
    const auto& permission = argument<std::string>(arguments, 1, "IsPermissionGranted");
    bridge_.record("PermissionPlugin.IsPermissionGranted" + describeAll(arguments));
    return holds(permission);
}

// The user's answers are taken from the settings now, on the frame thread, and reported later
// from the callback thread, as a dialog would answer after the call has returned.
void PermissionPlugin::requestAsync(const AndroidArguments& arguments) {
    requireActivity(arguments, "RequestPermissionAsync");
    const auto& permissions = argument<std::vector<std::string>>(arguments, 1, "RequestPermissionAsync");
    const auto& proxy = argument<std::shared_ptr<AndroidProxy>>(arguments, 2, "RequestPermissionAsync");
    if (!proxy) throw AndroidError("PermissionPlugin.RequestPermissionAsync: the result proxy is null");
    bridge_.record("PermissionPlugin.RequestPermissionAsync" + describeAll(arguments));
    const std::vector<std::string> grants = listSetting(kUserGrantsSetting);
    std::vector<std::pair<std::string, bool>> answers;
    // Answers keep the order of the request, duplicates included. With user grants "A,B", a
    // request for A and C yields A granted and C denied.
    for (const std::string& permission : permissions)
        answers.emplace_back(permission, std::find(grants.begin(), grants.end(), permission) != grants.end());
    // Proxy and answers are captured by value, because the references into the arguments may end
    // with the call. The plugin is held by plain pointer and must still exist when the task runs.
    bridge_.callbackThread().post([this, proxy, answers] {
        for (const auto& [permission, granted] : answers) {
            if (granted) {
                // The grant is stored before it is reported, so a query made from the proxy's
                // handler already sees it. The lock ends with this block, before invoke, so such a
                // query does not block on it.
                std::lock_guard lock(grantedMutex_);
                grantedByUser_.insert(permission);
            }
            proxy->invoke(granted ? "OnPermissionGranted" : "OnPermissionDenied", {permission});
        }
    });
}

bool PermissionPlugin::holds(const std::string& permission) {
    // The setting is read afresh on each query, so a change to it takes effect without a new
    // request.
    const std::vector<std::string> held = listSetting(kHeldSetting);
    if (std::find(held.begin(), held.end(), permission) != held.end()) return true;
    // The callback thread may be inserting a grant at this moment.
    std::lock_guard lock(grantedMutex_);
    return grantedByUser_.contains(permission);
}

std::vector<std::string> PermissionPlugin::listSetting(const char* key) const {
    std::vector<std::string> names;
    std::istringstream list(settings_.get(key));
    // Splits at commas, trims spaces and drops blank entries: "a, ,b c " gives "a" and "b c". For
    // the last piece first is 0 and the last non-space is 2, so 3 characters are kept. An empty
    // setting gives an empty list.
    for (std::string name; std::getline(list, name, ',');) {
        const auto first = name.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        names.push_back(name.substr(first, name.find_last_not_of(' ') - first + 1));
    }
    return names;
}

} // namespace sky
