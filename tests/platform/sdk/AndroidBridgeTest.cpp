/*
 * Checks calls made by name through the bridge: objects made from a class name, static fields
 * read, and methods called with loosely typed arguments. Settings decide whether the bridge acts
 * as Android at all, and which permissions are held or would be granted by the user. Permission
 * requests are answered later through a proxy object, so a test has to settle the bridge before it
 * reads what the proxy collected.
 */
#include "platform/sdk/AndroidBridge.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AndroidError.h"
#include "platform/sdk/AndroidProxy.h"
#include "platform/sdk/PermissionPlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace sky {
namespace {

using ::testing::ElementsAre;

/// Notes each result and the thread it came on.
class ResultProxy : public AndroidProxy {
  public:
    ResultProxy() : AndroidProxy(PermissionPlugin::kResultInterface) {
        // Each handler captures its method name by value, since the loop variable is gone by the
        // time a result arrives. It also captures this, so the proxy must outlive the requests it
        // answers.
        for (const char* method : {"OnPermissionGranted", "OnPermissionDenied"})
            implement(method, [this, method](const AndroidArguments& arguments) {
                // Results come on another thread than the test's, so both lists grow under one
                // lock and stay the same length.
                std::lock_guard lock(mutex);
                results.push_back(std::string(method) + " " + std::get<std::string>(arguments.at(0)));
                threads.push_back(std::this_thread::get_id());
            });
    }
    std::mutex mutex;
    std::vector<std::string> results;
    std::vector<std::thread::id> threads;
};

TEST(AndroidBridgeTest, OffAndroidTheBridgeMakesAndReadsNothing) {
    Settings settings;
    AndroidBridge bridge(settings);
    EXPECT_FALSE(bridge.isAndroid());
    EXPECT_THROW((void)bridge.newObject(PermissionPlugin::kClassName), AndroidError);
    EXPECT_THROW((void)bridge.getStatic(AndroidBridge::kPlayerClass, AndroidBridge::kActivityField),
                 AndroidError);
}

TEST(AndroidBridgeTest, UnknownClassesFieldsMethodsAndArgumentsFailToTheCaller) {
    Settings settings;
    settings.set("android.platform", "true");
    AndroidBridge bridge(settings);
    EXPECT_THROW((void)bridge.newObject("com.example.Missing"), AndroidError);
    EXPECT_THROW((void)bridge.newObject(AndroidBridge::kPlayerClass), AndroidError)
        << "it has no constructor";
    EXPECT_THROW((void)bridge.getStatic(AndroidBridge::kPlayerClass, "missing"), AndroidError);
    const auto plugin = bridge.newObject(PermissionPlugin::kClassName);
    EXPECT_THROW((void)plugin->call("Missing", {}), AndroidError);
    // A text stands where the activity belongs, and the permission's name is absent.
    EXPECT_THROW((void)plugin->callBool("IsPermissionGranted", {std::string("no activity")}), AndroidError);
    const auto activity = bridge.getStatic(AndroidBridge::kPlayerClass, AndroidBridge::kActivityField);
    EXPECT_THROW((void)plugin->call("RequestPermissionAsync", {activity, std::vector<std::string>{"a"},
                                                               std::shared_ptr<AndroidProxy>()}),
                 AndroidError)
        << "a null proxy";
}

TEST(AndroidBridgeTest, ThePlugInAnswersAsTheSettingsSayFromItsOwnThread) {
    Settings settings;
    settings.set("android.platform", "true");
    settings.set("android.permissions.granted", "held");
    // The list is split at commas and the blanks around a name are dropped: " yes ,also" makes the
    // user grant yes and also.
    settings.set("android.permissions.user-grants", " yes ,also");
    AndroidBridge bridge(settings);
    const auto plugin = bridge.newObject(PermissionPlugin::kClassName);
    const auto activity = bridge.getStatic(AndroidBridge::kPlayerClass, AndroidBridge::kActivityField);
    EXPECT_TRUE(plugin->callBool("IsPermissionGranted", {activity, std::string("held")}));
    // What the user would grant is not yet held: yes reads as not granted until it has been
    // requested.
    EXPECT_FALSE(plugin->callBool("IsPermissionGranted", {activity, std::string("yes")}));

    auto proxy = std::make_shared<ResultProxy>();
    (void)plugin->call("RequestPermissionAsync", {activity, std::vector<std::string>{"yes", "no", "also"},
                                                  std::shared_ptr<AndroidProxy>(proxy)});
    // Waits for all three answers; after it the proxy's lists are read without taking its lock.
    bridge.settle();
    EXPECT_THAT(proxy->results,
                ElementsAre("OnPermissionGranted yes", "OnPermissionDenied no", "OnPermissionGranted also"));
    for (const std::thread::id thread : proxy->threads)
        EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_TRUE(plugin->callBool("IsPermissionGranted", {activity, std::string("yes")}))
        << "granted by the user";
    EXPECT_FALSE(plugin->callBool("IsPermissionGranted", {activity, std::string("no")}));
}

} // namespace
} // namespace sky
