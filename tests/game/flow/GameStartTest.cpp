/*
 * Drives the shipped main menu through its button handlers and the back key, and checks dialogs,
 * store pages, scene changes and sound. SetUp() starts the menu scene and finds its controller;
 * tests call that controller directly and read the results from the engine, the log and the audio
 * output. Loading a scene replaces the menu's objects, so pointers taken before a load must be
 * fetched again, which enterMenuAgain() does for the controller.
 */
#include "game/flow/GameStart.h"
#include "game/GameComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

/// The shipped main menu on a fresh data directory.
class GameStartTest : public ::testing::Test {
  protected:
    // Handed over when the runtime is built, so the values are in place before the menu starts; a
    // test may still replace them later.
    static Settings storeSettings() {
        Settings settings;
        settings.set("store.address", "https://play.example");
        settings.set("package.id", "com.example.skybrawl");
        return settings;
    }
    // A failed ASSERT in SetUp() keeps the test body from running, so tests can use menu without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(runtime.start("MainMenu"));
        runtime.frames(1);
        menu = runtime.engine().findComponent<GameStart>();
        ASSERT_NE(menu, nullptr);
    }

    bool shown(const char* name) { return runtime.engine().findByName(name, true)->activeInHierarchy(); }
    // Voices without a clip are skipped. The cast is to a reference, so any output other than the
    // silent one throws instead of giving a wrong count. Callers compare two counts, which leaves
    // out sounds played earlier.
    int buttonSounds() {
        const auto& out = dynamic_cast<const SilentAudioOutput&>(runtime->audio().output());
        int count = 0;
        for (const auto& v : out.voices())
            if (v.voice.clip && v.voice.clip->name.find("ButtonSound") != std::string::npos) ++count;
        return count;
    }
    void enterMenuAgain() {
        runtime.engine().loadScene("MainMenu");
        // The load happens at the end of the first frame; the second is the new menu's own first
        // frame.
        runtime.frames(2);
        menu = runtime.engine().findComponent<GameStart>();
    }

    fixtures::TestRuntime runtime{{.gameData = SKYBRAWL_SOURCE_DIR "/data",
                                   .registerComponents = registerGameComponents,
                                   .settings = storeSettings()}};
    GameStart* menu = nullptr;
};

TEST_F(GameStartTest, EnteringTheMenuRestoresTimeAndHidesTheDialogs) {
    menu->RateLater();                       // the exit confirmation is up
    runtime.engine().time().timeScale = 0.f; // as after a lost level
    enterMenuAgain();
    EXPECT_FLOAT_EQ(runtime.engine().time().timeScale, 1.f);
    EXPECT_FALSE(shown("RateWind"));
    EXPECT_FALSE(shown("ExitWind"));
}

// Exit() asks for a rating first, and both answers to that lead on to the exit confirmation,
// RateNow() by way of the store page. Escape acts as Exit() does and so goes back to the rating
// request. ExitNow() only records a request to quit, which is why the engine can still be asked
// about it.
TEST_F(GameStartTest, ExitDialogChainsAndTheBackKeyReturnsToTheRateRequest) {
    menu->Exit();
    EXPECT_TRUE(shown("RateWind"));
    menu->RateLater();
    EXPECT_TRUE(shown("ExitWind"));
    EXPECT_FALSE(shown("RateWind"));
    runtime->input().pressKey("Escape");
    // Just one frame with the key down, since a held key repeats the call in each frame.
    runtime.frames(1);
    runtime->input().releaseKey("Escape");
    EXPECT_TRUE(shown("RateWind"));
    EXPECT_FALSE(shown("ExitWind"));
    menu->RateNow();
    EXPECT_TRUE(log().contains(
        "Opening web address: https://play.example/store/apps/details?id=com.example.skybrawl"));
    EXPECT_TRUE(shown("ExitWind"));
    menu->ExitLater();
    EXPECT_FALSE(shown("ExitWind"));
    menu->ExitNow();
    EXPECT_TRUE(runtime.engine().quitRequested());
}

TEST_F(GameStartTest, AHeldBackKeyCallsExitEveryFrameWithItsSound) {
    const int before = buttonSounds();
    runtime->input().pressKey("Escape");
    runtime.frames(4);
    EXPECT_EQ(buttonSounds() - before, 4);
    runtime->input().releaseKey("Escape");
    runtime.frames(1);
    EXPECT_EQ(buttonSounds() - before, 4);
}

// The settings are changed after the menu has started and still take effect, so they are read when
// the button is used. The developer id has to be percent-encoded: a bare "&" would end the id and
// begin another parameter.
TEST_F(GameStartTest, StorePagesComeFromTheSettings) {
    runtime->settings().set("store.address", "https://store.example");
    runtime->settings().set("developer.id", "Sky & Co");
    menu->More();
    EXPECT_TRUE(
        log().contains("Opening web address: https://store.example/store/apps/dev?id=Sky%20%26%20Co"));
}

TEST_F(GameStartTest, PlayLevelGoesToTheLevelGrid) {
    menu->PlayLevel();
    runtime.frames(1);
    EXPECT_EQ(runtime.engine().activeScene(), "LevelSelection");
}

TEST_F(GameStartTest, SoundToggleAndListenerVolumeAgreeAcrossScenes) {
    const auto* image = runtime.engine().findByName("VolumeButton")->getComponent<Image>();
    // Kept as a copy of the sprite, to compare with after the toggle has changed the image.
    const auto on = image->sprite;
    menu->Volume_Button();
    EXPECT_FALSE(menu->VolumeTrig);
    EXPECT_EQ(runtime->audio().listenerVolume(), 0.f);
    EXPECT_NE(image->sprite, on);
    runtime.engine().loadScene("LevelSelection");
    runtime.frames(1);
    EXPECT_EQ(runtime->audio().listenerVolume(), 0.f);
    enterMenuAgain();
    // The toggle starts as the sound is: off, showing so.
    EXPECT_FALSE(menu->VolumeTrig);
    // The button is looked up anew, because the image found at the top of the test went away with
    // the first menu scene.
    EXPECT_EQ(runtime.engine().findByName("VolumeButton")->getComponent<Image>()->sprite, menu->VolumeOff);
    menu->Volume_Button();
    EXPECT_TRUE(menu->VolumeTrig);
    EXPECT_EQ(runtime->audio().listenerVolume(), 1.f);
    EXPECT_EQ(runtime.engine().findByName("VolumeButton")->getComponent<Image>()->sprite, menu->VolumeOn);
}

} // namespace
} // namespace sky
