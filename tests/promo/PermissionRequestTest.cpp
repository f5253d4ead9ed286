/*
 * Checks when the permission flow asks the user and what it does with the answers. device() puts
 * the platform, the held permissions and the user's coming answers into the settings, the flow is
 * started through usage(), and a frame is run before the outcomes are read. Results come from two
 * records, the bridge's calls and the log, and both keep growing within a test, so later checks
 * also see earlier requests.
 */
#include "platform/core/Log.h"
#include "platform/sdk/AndroidBridge.h"
#include "promo/AndroidPermissionsUsage.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace sky::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr const char* kRead = "android.permission.READ_EXTERNAL_STORAGE";

/// The flow on the runtime's Android bridge, the device's permissions and its user's answers
/// set as the test says.
class PermissionRequestTest : public fixtures::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The scene has no objects, so the permission flow runs only when a test starts it.
        data.write("scenes/Other.json", R"({"objects": []})");
        start("Other");
    }
    // Both permission lists are separated by commas. An empty userGrants means that the user
    // denies whatever is asked. The settings belong to the running game, so a test that starts
    // another run calls this again.
    void device(bool android, const std::string& held, const std::string& userGrants = "") {
        Settings& settings = runtime->settings();
        settings.set("android.platform", android ? "true" : "false");
        settings.set("android.permissions.granted", held);
        settings.set("android.permissions.user-grants", userGrants);
    }
    AndroidBridge& bridge() { return runtime->androidBridge(); }
    // Asked for anew on each use with the current bridge, so no reference to the flow is kept
    // across a restart.
    AndroidPermissionsUsage& usage() { return AndroidPermissionsUsage::Instance(bridge()); }
    std::vector<std::string> requests() {
        std::vector<std::string> found;
        for (const std::string& call : bridge().calls())
            if (call.starts_with("PermissionPlugin.RequestPermissionAsync")) found.push_back(call);
        return found;
    }
    // Keeps the order of the log, so a test can match each line to the permission asked for at
    // that place.
    static std::vector<std::string> outcomes() {
        std::vector<std::string> found;
        for (const LogLine& line : log().lines())
            if (line.text == "permissions granted" || line.text == "permissions denied")
                found.push_back(line.text);
        return found;
    }
};

TEST_F(PermissionRequestTest, NothingIsAskedOffAndroidOrWhileTheGameMayWrite) {
    struct Case {
        const char* name;
        bool android;
        std::string held;
    };
    // The second case shows that a missing read permission alone does not lead to a request.
    const std::vector<Case> cases = {
        {"a desktop, holding nothing", false, ""},
        {"Android, write held and read not", true, kWrite},
        {"Android, both held", true, std::string(kWrite) + "," + kRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device(c.android, c.held);
        EXPECT_TRUE(usage().CheckPermissions());
        usage().InitiatePermissionsUsage();
        // An answer arrives with a later frame, so one is run before the outcomes are found empty.
        runtime.frames(1);
        EXPECT_THAT(requests(), IsEmpty());
        EXPECT_THAT(outcomes(), IsEmpty());
    }
    // The list holds the calls of all three cases, since they share one bridge.
    for (const std::string& call : bridge().calls())
        EXPECT_THAT(call, ::testing::Not(::testing::HasSubstr(kRead)))
            << "only the write permission is tested";
}

TEST_F(PermissionRequestTest, AMissingWritePermissionAsksForWriteThenReadInOneRequestAndLogsEachAnswer) {
    device(true, kRead, kWrite);
    EXPECT_FALSE(usage().CheckPermissions()) << "holding read alone does not do";
    usage().InitiatePermissionsUsage();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_THAT(requests()[0], ::testing::HasSubstr(std::string(" [") + kWrite + "," + kRead + "] "));
    runtime.frames(1);
    // One line for each permission, in the order of the request. Read is not among the user's
    // grants, so it is logged as denied although it is listed as held.
    EXPECT_THAT(outcomes(), ElementsAre("permissions granted", "permissions denied"));
    EXPECT_TRUE(usage().CheckPermissions()) << "the write permission the user granted is held";
}

TEST_F(PermissionRequestTest, ASecondStartReusesTheHandlersActivityAndPlugInWithANewProxy) {
    // With nothing held and nothing granted, write is still missing after the first answer, so the
    // second start asks again.
    device(true, "", "");
    usage().InitiatePermissionsUsage();
    runtime.frames(1);
    const auto granted = usage().grantedHandler();
    const auto denied = usage().deniedHandler();
    // Two null handlers would compare equal below and prove nothing.
    ASSERT_TRUE(granted && denied);
    usage().InitiatePermissionsUsage();
    runtime.frames(1);
    EXPECT_EQ(usage().grantedHandler(), granted);
    EXPECT_EQ(usage().deniedHandler(), denied);
    // Two requests for two permissions each give four answers.
    EXPECT_THAT(outcomes(), ElementsAre("permissions denied", "permissions denied", "permissions denied",
                                        "permissions denied"));

    const std::vector<std::string> calls = bridge().calls();
    // Counted over both starts: a second "new " or "static " call would mean that an object was
    // fetched again and not reused.
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("new "); }),
        1);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.starts_with("static "); }),
              1);
    const std::vector<std::string> asked = requests();
    ASSERT_EQ(asked.size(), 2u);
    // "... ACTIVITY [PERMISSIONS] INTERFACE@proxyN": the same activity and plug-in, another proxy.
    const auto proxyOf = [](const std::string& call) { return call.substr(call.rfind('@')); };
    // Everything before the bracket is kept, so the comparison covers the call's name together
    // with its activity.
    const auto activityOf = [](const std::string& call) { return call.substr(0, call.find(" [")); };
    EXPECT_EQ(activityOf(asked[0]), activityOf(asked[1]));
    EXPECT_NE(proxyOf(asked[0]), proxyOf(asked[1]));
}

TEST_F(PermissionRequestTest, EachRunOfTheGameStartsWithItsOwnFlowAndPlugIn) {
    device(true, "", kWrite);
    usage().InitiatePermissionsUsage();
    runtime.frames(1);
    runtime.stop();
    start("Other");
    device(true, "", kWrite);
    // The handlers of the first run must not carry over. The new flow has none until it is
    // started.
    EXPECT_FALSE(usage().grantedHandler());
    // The first run's user granted write, but this run's held list is empty, so that grant is
    // gone.
    EXPECT_FALSE(usage().CheckPermissions()) << "a new device session holds what its settings say";
}

} // namespace
} // namespace sky::test
