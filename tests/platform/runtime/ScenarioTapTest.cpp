/*
 * Plays short scenario scripts against a real Runtime to check how taps and shortcut keys find
 * their button. A script is parsed with the runner's grammar and run, its input goes through the
 * UI, and button listeners add names to a shared list that the tests compare. The log tells why a
 * tap missed. Covers, hidden windows, other screen sizes and a full-screen ad are put in the way.
 */
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/RectSize.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sky {
namespace {

/// A runtime on the engine scenarios' small scene, with a canvas of its own for 800 x 480: a
/// "Go" button right of the middle under a decorative ring, and nothing else.
class Taps : public ::testing::Test {
  protected:
    void SetUp() override {
        RuntimeOptions o;
        o.gameData = SKYBRAWL_SOURCE_DIR "/tests/scenarios/engine/data";
        o.persistentData = dataDir;
        runtime = std::make_unique<Runtime>(o);
        // A failed ASSERT leaves SetUp at once, so runner and go stay null in that case.
        ASSERT_TRUE(runtime->start());
        // Start-up messages are dropped so that the log counts in the tests cover just what the
        // test caused.
        log().clear();
        runner = std::make_unique<ScenarioRunner>(*runtime);
        Engine& engine = runtime->engine();
        SceneObject& canvas = engine.createObject("Hud");
        auto& scaler = canvas.addComponent<CanvasScaler>();
        scaler.matchWidthOrHeight = 1.f;
        go = &button("Go", {100, 50}, canvas);
        // The ring is a child of Go and, at 200 x 200, larger than the 120 x 40 button, so a tap
        // on the button also lands on the ring. Its blocksPointer is left untouched.
        SceneObject& ring = engine.createObject("Ring", go);
        ring.addComponent<RectSize>().sizeDelta = {200, 200};
        ring.addComponent<Image>();
    }
    void TearDown() override {
        // The runner refers to the runtime, so it goes first, and the data folder is removed once
        // the runtime no longer exists.
        runner.reset();
        runtime.reset();
        std::filesystem::remove_all(dataDir);
    }
    SceneObject& button(const char* name, glm::vec2 at, SceneObject& parent) {
        SceneObject& o = runtime->engine().createObject(name, &parent);
        o.transform().setLocalPosition({at, 0});
        o.addComponent<RectSize>().sizeDelta = {120, 40};
        // The lambda keeps the bare pointer, so name must outlive the button; the string literals
        // passed here do.
        o.addComponent<Button>().addListener([this, name] { clicked.push_back(name); });
        return o;
    }
    int play(const std::string& text) {
        std::string error;
        auto scenario = Scenario::parse(text, runner->grammar(), error);
        EXPECT_TRUE(scenario) << error;
        // A text that does not parse gives -1, which differs from the 0 of a passed run and the 1
        // of a failed one.
        return scenario ? runner->run(*scenario) : -1;
    }

    // Named after the running test, so two tests do not share saved data.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("skybrawl-taps-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<ScenarioRunner> runner;
    SceneObject* go = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(Taps, ATapPressesThroughDecorationsOnAnyScreenAndATapAtAPointToo) {
    // 500, 190 from the top left of 800 x 480 is 100, 50 from the middle.
    EXPECT_EQ(play("tap Go\ntap-at 500 190\nwindow-size 1600 960\ntap Go\ntap-at 500 190\ntap-at 10 10"), 0);
    // Four clicks from six commands: the same point hits Go after the window has doubled, so
    // tap-at coordinates are not raw pixels of the new size, and the tap at 10, 10 hits nothing.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Go", "Go", "Go", "Go"}));
    EXPECT_TRUE(log().contains("tap-at: nothing clickable at (10, 10)"));
    EXPECT_TRUE(runtime->input().pointerReleased(0)) << "the game saw the pointer too";
}

TEST_F(Taps, ACoveredOrHiddenButtonIsNotClickedAndTheLogSaysWhy) {
    SceneObject& backdrop = runtime->engine().createObject("Backdrop", &go->root());
    // Centred and 400 x 300, it reaches 200 to the side and 150 up, which covers Go at x 40 to
    // 160, y 30 to 70.
    backdrop.addComponent<RectSize>().sizeDelta = {400, 300};
    backdrop.addComponent<Image>().blocksPointer = true;
    // A tap that finds nothing is logged and does not fail the run, hence status 0.
    EXPECT_EQ(play("tap Go\ntap Nowhere"), 0);
    backdrop.setActive(false);
    go->getComponent<Button>()->interactable = false;
    EXPECT_EQ(play("tap Go"), 0);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(log().count("tap: nothing clickable at 'Go' (covered by 'Hud/Backdrop')"), 1);
    EXPECT_EQ(log().count("tap: 'Nowhere' is not on the screen"), 1);
    // One, although the covered message begins with the same words: the count is of the whole
    // message.
    EXPECT_EQ(log().count("tap: nothing clickable at 'Go'"), 1);
}

TEST_F(Taps, ExpectOnScreenChecksTheWholeRectangleOnTheCurrentScreen) {
    // Anchored to the middle of the right edge, the button follows that edge when the window
    // narrows, so both checks pass with the same local position.
    go->getComponent<RectSize>()->anchorMin = go->getComponent<RectSize>()->anchorMax = {1, 0.5f};
    go->transform().setLocalPosition({-61, 0, 0}); // its right edge one unit in
    EXPECT_EQ(play("expect-on-screen Go\nwindow-size 480 480\nexpect-on-screen Go"), 0);
    go->transform().setLocalPosition({0, 0, 0});
    // The window is still 480 x 480 from the run before. Centred on the right edge, the button
    // spans 480 - 60 to 480 + 60 across and 240 - 20 to 240 + 20 down, so half of it is outside.
    EXPECT_EQ(play("expect-on-screen Go"), 1);
    EXPECT_TRUE(
        log().contains("Scenario failed at line 1: Go: expected on the screen of 480x480, found x 420..540, "
                       "y 220..260"));
}

TEST_F(Taps, AShortcutKeyClicksOnlyTheTopmostShownButtonOfThatKey) {
    SceneObject& hud = go->root();
    SceneObject& pause = button("Pause", {-300, 200}, hud);
    pause.addComponent<KeyShortcut>().key = "Escape";
    SceneObject& window = runtime->engine().createObject("PauseWindow", &hud);
    SceneObject& resume = button("Resume", {0, 0}, window);
    resume.addComponent<KeyShortcut>().key = "Escape";
    // Hidden at first, so the first Escape can reach Pause alone; the second finds both buttons
    // shown and must choose Resume, which lies on top.
    window.setActive(false);
    // Pausing shows the window with its Resume button, which the same press must not reach.
    pause.getComponent<Button>()->addListener([&window] { window.setActive(true); });
    resume.getComponent<Button>()->addListener([&window] { window.setActive(false); });
    // Q belongs to no button here and must click nothing.
    EXPECT_EQ(play("key press Escape\nkey press Escape\nkey press Q"), 0);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Pause", "Resume"}));
}

TEST_F(Taps, AnOpenWindowKeepsKeysFromTheButtonsUnderItAsFromThePointer) {
    SceneObject& hud = go->root();
    SceneObject& ability = button("Ability", {-300, -200}, hud);
    ability.addComponent<KeyShortcut>().key = "Q";
    SceneObject& window = runtime->engine().createObject("Dialog", &hud);
    // Larger than the screen, so Ability is covered wherever it stands.
    window.addComponent<RectSize>().sizeDelta = {2000, 2000};
    window.addComponent<Image>().blocksPointer = true;
    SceneObject& close = button("Close", {0, 0}, window);
    close.addComponent<KeyShortcut>().key = "Escape";
    close.getComponent<Button>()->addListener([&window] { window.setActive(false); });
    EXPECT_EQ(play("key press Q\ntap Ability\nkey press Escape\nkey press Q"), 0);
    // Ability appears once: the first Q and the tap are held back by the window, and the Q after
    // Escape has closed it gets through. Close works throughout because it is inside the window.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Close", "Ability"}));
}

TEST_F(Taps, AFullScreenAdTakesTapsAndKeyPressesUntilATapAtItsCloseButton) {
    go->addComponent<KeyShortcut>().key = "Return";
    int closed = 0;
    // W goes down before the ad opens and is not released, to see what becomes of a held key.
    EXPECT_EQ(play("key down W"), 0);
    AdOnScreen interstitial;
    interstitial.network = "admob";
    runtime->adSdks().screen().open(interstitial, [&closed] { ++closed; });
    // 780, 20 from the top left lies on the close button at the top right.
    // The taps apart from the keys: a key press runs a frame, whose end forgets the pointer's release.
    EXPECT_EQ(play("tap Go\ntap-at 500 190"), 0);
    const Input& input = runtime->input();
    EXPECT_FALSE(input.pointerReleased(0)) << "the game saw none of the taps";
    EXPECT_EQ(log().count("tap: covered by a full-screen ad"), 1);
    EXPECT_EQ(log().count("tap-at: covered by a full-screen ad"), 1);
    EXPECT_EQ(play("key press Return\nkey down Space\nkey up W"), 0);
    EXPECT_TRUE(clicked.empty()) << "the button lies under the ad";
    EXPECT_FALSE(input.keyHeld("Space"));
    EXPECT_FALSE(input.keyHeld("W")) << "a key held as the ad came up is let go";
    EXPECT_EQ(closed, 0);

    // The first tap closes the ad and the next two commands reach the game again in the same run,
    // which gives the two clicks on Go.
    EXPECT_EQ(play("tap-at 780 20\ntap Go\nkey press Return"), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(runtime->adSdks().screen().top(), nullptr);
    EXPECT_EQ(log().count("tap-at: covered by a full-screen ad"), 1)
        << "the close button's tap is the ad's own";
    EXPECT_EQ(clicked, (std::vector<std::string>{"Go", "Go"}));
}

} // namespace
} // namespace sky
