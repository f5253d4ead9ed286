/*
 * Checks the components that connect buttons, panels and timers to the ad controller. Triggers on
 * a button must add one request per press however often their panel opens, and must leave the
 * button's other calls alone. A second group follows the load states in adAvailable, which decide
 * whether a rewarded button can be pressed and which networks the periodic reload asks. Time moves
 * only through runtime.frames(), so delays are counted in frames.
 */
#include "ads/Ad.h"
#include "ads/DestroyNativeBanner.h"
#include "ads/LoadRewarded.h"
#include "ads/Rewarded_ad.h"
#include "ads/adAvailable.h"
#include "platform/ui/Button.h"
#include "tests/ads/AdsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace sky::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggersTest : public AdsFixture {
  protected:
    void SetUp() override {
        // The base has to be set up before data is used, and the scene has to be written before a
        // test calls startMenu(), which loads it.
        AdsFixture::SetUp();
        // A closed panel whose button has an interstitial trigger and a call of its own.
        data.write("scenes/Menu.json", R"({"objects": [
            {"name": "AdsSequence", "components": [{"type": "AdsSequence"}]},
            {"name": "Rewarded", "components": [{"type": "Button"}, {"type": "Rewarded_ad", "argu": 3}]},
            {"name": "Panel", "active": false, "children": [{"name": "Wired", "components": [
                {"type": "Button", "onClick": [{"target": "Rewarded", "component": "Rewarded_ad",
                                                "operation": "OnButtonClick"}]},
                {"type": "Ad", "argu": 2}]}]}]})");
    }

  public:
    /// A button with the trigger, inside a panel that starts closed.
    template <class Trigger> Button& buttonInPanel(SceneObject*& panel) {
        // The panel is closed before the button goes into it, so the components are added to an
        // inactive object and argu is set before the first opening. The panel is handed back so
        // that the test can open and close it.
        panel = &runtime.engine().createObject("TestPanel");
        panel->setActive(false);
        SceneObject& object = runtime.engine().createObject("AdButton");
        object.setParent(panel);
        Button& button = object.addComponent<Button>();
        object.addComponent<Trigger>().argu = 2;
        return button;
    }
    // Keeps the reload calls alone, since script().calls also records the other operations of the
    // adapters.
    std::vector<std::string> loadCalls() {
        std::vector<std::string> loads;
        for (const std::string& call : script().calls)
            if (call.find("Loadreward") != std::string::npos) loads.push_back(call);
        return loads;
    }
};

TEST_F(TriggersTest, AButtonsTriggerMakesOneRequestPerPressHoweverOftenItsPanelOpened) {
    struct Case {
        const char* trigger;
        // The lambdas reach buttonInPanel through a TriggersTest&. C++ does not let a test's
        // derived class use a protected member through a base reference, so the helper has to be
        // public.
        std::function<Button&(TriggersTest&, SceneObject*&)> make;
        const char* request;
    };
    const std::vector<Case> cases = {
        {"Ad", [](TriggersTest& t, SceneObject*& p) -> Button& { return t.buttonInPanel<Ad>(p); },
         "Interstitial requested for placement 2"},
        {"Rewarded_ad",
         [](TriggersTest& t, SceneObject*& p) -> Button& { return t.buttonInPanel<Rewarded_ad>(p); },
         "Rewarded video requested for placement 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        startMenu();
        SceneObject* panel = nullptr;
        Button& button = c.make(*this, panel);
        // Together with the opening below, the panel opens four times. A trigger that added its
        // handler on each opening without removing it on closing would make four requests on the
        // first press.
        for (int opening = 0; opening < 3; ++opening) {
            panel->setActive(true);
            panel->setActive(false);
        }
        panel->setActive(true);
        ASSERT_TRUE(button.click());
        EXPECT_EQ(log().count(c.request), 1);
        ASSERT_TRUE(button.click());
        EXPECT_EQ(log().count(c.request), 2);
    }
}

TEST_F(TriggersTest, ClosingAPanelKeepsTheButtonsSceneDataCalls) {
    startMenu();
    SceneObject& panel = *find("Panel");
    for (int opening = 0; opening < 3; ++opening) {
        panel.setActive(true);
        panel.setActive(false);
    }
    panel.setActive(true);
    ASSERT_TRUE(find("Wired")->getComponent<Button>()->click());
    EXPECT_EQ(log().count("Rewarded video requested for placement 3"), 1) << "the wired call stays";
    EXPECT_EQ(log().count("Interstitial requested for placement 2"), 1);
}

TEST_F(TriggersTest, WithoutAControllerTheButtonsAskNothing) {
    startMenu();
    SceneObject* panel = nullptr;
    Button& interstitial = buttonInPanel<Ad>(panel);
    panel->setActive(true);
    SceneObject& close = runtime.engine().createObject("Close");
    Button& closeButton = close.addComponent<Button>();
    close.addComponent<DestroyNativeBanner>();
    // The panel was opened while the controller still existed, so the trigger is already on the
    // button when its target disappears. The presses still succeed but must reach no adapter.
    runtime.engine().destroy(*find("AdsSequence"));
    runtime.frames(1);
    script().calls.clear();
    EXPECT_TRUE(interstitial.click());
    EXPECT_TRUE(closeButton.click());
    EXPECT_THAT(script().calls, IsEmpty());
    EXPECT_EQ(log().count("Interstitial requested for placement 2"), 0);
}

TEST_F(TriggersTest, TheRewardedButtonIsPressableWhileEitherNetworkHasAVideoLoaded) {
    struct Case {
        const char* admob;
        const char* engineAds;
        bool interactable;
    };
    const std::vector<Case> cases = {
        {"Failed", "Failed", false}, {"called", "Failed", false}, {"Loaded", "Failed", true},
        {"Failed", "Loaded", true},  {"called", "Loaded", true},  {"Loaded", "Loaded", true},
    };
    startMenu();
    SceneObject& object = runtime.engine().createObject("Rewarded");
    Button& button = object.addComponent<Button>();
    object.addComponent<adAvailable>();
    // Each case runs from both states, so a button that was merely left unchanged would fail one
    // of the two passes.
    for (const bool before : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.admob) + " / " + c.engineAds);
            button.interactable = before;
            adAvailable::AdmobRewardLoaded.set(c.admob);
            adAvailable::EngineAdsRewardLoaded.set(c.engineAds);
            runtime.frames(1);
            EXPECT_EQ(button.interactable, c.interactable);
        }
    }
    // A text no adapter writes leaves the button as it was.
    adAvailable::AdmobRewardLoaded.set("Failed");
    // The order of the pair matters: "called" for AdMob with "Failed" for engineAds switches the
    // button off in the table above, while this reverse pair changes nothing.
    adAvailable::EngineAdsRewardLoaded.set("called");
    button.interactable = true;
    runtime.frames(1);
    EXPECT_TRUE(button.interactable);
}

TEST_F(TriggersTest, RewardedVideosReloadFiveSecondsOfGameTimeAfterStartWhateverTheDesignerSet) {
    startMenu();
    AdsSequence::Internet_Available.set(true);
    SceneObject& object = runtime.engine().createObject("RewardedLoader");
    // The value set here is overridden: half a second would be over after 4 frames, yet no reload
    // may come within 40. The flag is set first because the countdown does not begin without a
    // connection.
    object.addComponent<LoadRewarded>().interval = 0.5f;
    script().calls.clear();
    // Frames are 1/8 s: 40 of them count the 5 seconds down, the check comes one frame later.
    runtime.frames(40);
    EXPECT_THAT(loadCalls(), IsEmpty());
    runtime.frames(1);
    EXPECT_THAT(loadCalls(), ElementsAre("engineAds.Loadreward()", "admobrewarded.Loadreward()"));
    runtime.frames(40);
    EXPECT_EQ(loadCalls().size(), 2u);
    runtime.frames(1);
    EXPECT_EQ(loadCalls().size(), 4u);

    // A loaded network is not reloaded.
    adAvailable::EngineAdsRewardLoaded.set("Loaded");
    script().calls.clear();
    runtime.frames(41);
    EXPECT_THAT(loadCalls(), ElementsAre("admobrewarded.Loadreward()"));
}

TEST_F(TriggersTest, TheRewardedReloadWaitsForGameTimeAndForAConnectionAtStart) {
    startMenu();
    SceneObject& object = runtime.engine().createObject("RewardedLoader");
    object.addComponent<LoadRewarded>();
    script().calls.clear();
    AdsSequence::Internet_Available.set(false);
    // At 1/8 s a frame this is 12.5 seconds, more than two periods, so the missing connection and
    // not the countdown holds the reload back.
    runtime.frames(100);
    EXPECT_THAT(loadCalls(), IsEmpty()) << "no connection at start";

    AdsSequence::Internet_Available.set(true);
    runtime.engine().time().timeScale = 0.f;
    runtime.frames(200);
    EXPECT_THAT(loadCalls(), IsEmpty()) << "game time stands still";
    runtime.engine().time().timeScale = 1.f;
    // A full 41 frames are still needed, as the 200 frames at time scale 0 counted nothing towards
    // the 5 seconds.
    runtime.frames(41);
    EXPECT_EQ(loadCalls().size(), 2u);
}

TEST_F(TriggersTest, AFailingReloadCheckIsLoggedAndTriedAgainAPeriodLater) {
    startMenu();
    AdsSequence::Internet_Available.set(true);
    script().failing = {"engineAds.Loadreward"};
    SceneObject& object = runtime.engine().createObject("RewardedLoader");
    object.addComponent<LoadRewarded>();
    script().calls.clear();
    runtime.frames(41);
    EXPECT_EQ(log().count("AdsSequence: the rewarded reload check failed: scripted failure"), 1);
    // The failure leaves the timer running, so a second period brings a second attempt. AdMob is
    // absent from both because the failing engineAds reload ends each check first.
    runtime.frames(41);
    EXPECT_THAT(loadCalls(), ElementsAre("engineAds.Loadreward()", "engineAds.Loadreward()"));
}

} // namespace
} // namespace sky::test
