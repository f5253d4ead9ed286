#pragma once

#include "platform/sdk/AndroidClass.h"
#include "platform/sdk/AndroidValue.h"
#include "platform/sdk/CallbackThread.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sky {

class PermissionPlugin;
class Settings;

/// The stand-in for the Android bridge: it says whether the program runs on Android (never on a
/// desktop, unless the setting "android.platform" is true, as tests set it), and hosts the
/// simulated Android classes: the engine's player class, whose static "currentActivity" is the
/// activity, and the permission plug-in. Objects are made by class name and their methods
/// called by name; what the Android side reports comes back through proxies, from the
/// bridge's own callback thread.
///
/// Frame thread, except where it says otherwise. The runtime owns one, provides it to the game
/// as a service, and settles its thread at the end of each frame, so what the plug-in reported
/// during a frame has been delivered (and logged) by its end.
class AndroidBridge {
  public:
    static constexpr const char* kPlayerClass = "com.skybrawl.platform.AndroidPlayer";
    static constexpr const char* kActivityField = "currentActivity";

    explicit AndroidBridge(const Settings& settings);
    /// Delivers what is still posted before the plug-in goes.
    ~AndroidBridge();
    AndroidBridge(const AndroidBridge&) = delete;
    AndroidBridge& operator=(const AndroidBridge&) = delete;

    [[nodiscard]] bool isAndroid() const;
    void addClass(AndroidClass androidClass);
    /// A new object of the class, made with its constructor without arguments. Throws
    /// AndroidError off Android, or when the class is unknown or cannot be made.
    [[nodiscard]] std::shared_ptr<AndroidObject> newObject(const std::string& className);
    /// A static field of an Android class. Throws AndroidError off Android, or when the class or
    /// field is unknown.
    [[nodiscard]] std::shared_ptr<AndroidObject> getStatic(const std::string& className,
                                                           const std::string& field);

    /// Where the Android side reports from.
    [[nodiscard]] CallbackThread& callbackThread() { return thread_; }
    /// Waits until what was posted to the callback thread has run.
    void settle() { thread_.settle(); }

    /// Any thread: notes a call into the Android side, for tests.
    void record(std::string call);
    /// The calls noted so far, oldest first: "new CLASS#ID", "static CLASS.FIELD", and what the
    /// simulated classes note of their methods' calls.
    [[nodiscard]] std::vector<std::string> calls() const;
    /// An argument or result as the call record writes it.
    [[nodiscard]] static std::string describe(const AndroidValue& value);

  private:
    [[nodiscard]] const AndroidClass& findClass(const std::string& className) const;

    const Settings& settings_;
    std::map<std::string, AndroidClass, std::less<>> classes_;
    std::uint64_t nextObjectId_ = 1;
    mutable std::mutex callsMutex_;
    std::vector<std::string> calls_;
    std::unique_ptr<PermissionPlugin> permissions_;
    // Last: it stops, delivering what is left, before what its tasks reach goes.
    CallbackThread thread_;
};

} // namespace sky
