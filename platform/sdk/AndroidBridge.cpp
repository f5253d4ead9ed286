/*
 * Keeps simulated Android classes by name and hands out their objects and static fields. Lookups
 * pass through findClass, which refuses them off Android; newObject and getStatic then record what
 * succeeded. The constructor registers the player class and the permission plug-in's class, and
 * addClass takes further ones. The call record has its own mutex, while the class map has none and
 * stays on the frame thread.
 */
#include "platform/sdk/AndroidBridge.h"

#include "platform/core/Settings.h"
#include "platform/sdk/AndroidError.h"
#include "platform/sdk/AndroidProxy.h"
#include "platform/sdk/PermissionPlugin.h"

namespace sky {

namespace {
constexpr const char* kAndroidSetting = "android.platform";
constexpr const char* kActivityClass = "com.skybrawl.platform.Activity";
} // namespace

// The plug-in receives the bridge before thread_ is constructed, since members are built in
// declaration order. Its constructor may keep the reference but must not use the callback thread.
AndroidBridge::AndroidBridge(const Settings& settings)
    : settings_(settings), permissions_(std::make_unique<PermissionPlugin>(*this, settings)) {
    AndroidClass player(kPlayerClass);
    // The activity's id comes from the counter newObject also uses, so the two never hand out the
    // same number.
    player.setStatic(kActivityField, std::make_shared<AndroidObject>(kActivityClass, nextObjectId_++));
    addClass(std::move(player));
    addClass(permissions_->androidClass());
}

AndroidBridge::~AndroidBridge() {
    settle();
}

bool AndroidBridge::isAndroid() const {
    // Asked of the settings on each call, so a change applies to the next lookup.
    return settings_.getBool(kAndroidSetting, false);
}

void AndroidBridge::addClass(AndroidClass androidClass) {
    // The name is copied out first, because the class it belongs to is moved in the next
    // statement.
    std::string name = androidClass.name();
    // A class added under a known name replaces the earlier one.
    classes_.insert_or_assign(std::move(name), std::move(androidClass));
}

const AndroidClass& AndroidBridge::findClass(const std::string& className) const {
    // Checked before the name, so off Android even a registered class throws.
    if (!isAndroid()) throw AndroidError("there is no Android runtime on this platform");
    const auto found = classes_.find(className);
    if (found == classes_.end()) throw AndroidError("no Android class " + className);
    return found->second;
}

std::shared_ptr<AndroidObject> AndroidBridge::newObject(const std::string& className) {
    const AndroidClass& androidClass = findClass(className);
    // Refused before an id is taken or a call is recorded.
    if (!androidClass.constructible()) throw AndroidError(className + " cannot be made");
    auto object = androidClass.construct(nextObjectId_++);
    record("new " + describe(object));
    return object;
}

std::shared_ptr<AndroidObject> AndroidBridge::getStatic(const std::string& className,
                                                        const std::string& field) {
    auto value = findClass(className).getStatic(field);
    // A null value counts as a missing field, so callers never receive null.
    if (!value) throw AndroidError(className + " has no static field " + field);
    record("static " + className + "." + field);
    return value;
}

void AndroidBridge::record(std::string call) {
    std::lock_guard lock(callsMutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> AndroidBridge::calls() const {
    // The copy is made under the lock, so the caller can read it while other threads go on
    // recording.
    std::lock_guard lock(callsMutex_);
    return calls_;
}

// Picks the wording by the type the value holds. Texts "a" and "b" in a list give "[a,b]", an
// empty list gives "[]", and an object with id 3 gives its class name and "#3". No value reads
// "void", whereas an empty object or proxy pointer reads "null".
std::string AndroidBridge::describe(const AndroidValue& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "void"; }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(const std::vector<std::string>& texts) const {
            std::string joined;
            for (const std::string& text : texts)
                joined += (joined.empty() ? "" : ",") + text;
            return "[" + joined + "]";
        }
        std::string operator()(const std::shared_ptr<AndroidObject>& object) const {
            return object ? object->className() + "#" + std::to_string(object->id()) : "null";
        }
        std::string operator()(const std::shared_ptr<AndroidProxy>& proxy) const {
            return proxy ? proxy->interfaceName() + "@proxy" + std::to_string(proxy->id()) : "null";
        }
    };
    return std::visit(Describe{}, value);
}

} // namespace sky
