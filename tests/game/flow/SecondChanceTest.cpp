/*
 * Checks that a rewarded video watched on the loss window revives the hero, and that one watched
 * at another time is dropped. The fixture stores level 4, loads the gameplay scene and adds
 * SecondChance to the gameplay object. A test then kills the hero, raises the video event on a
 * separate thread and runs frames, since the effect is expected in the frame after the event.
 * Results are read from the hero, the two windows, the time scale and counted log lines.
 */
#include "game/flow/SecondChance.h"
#include "ads/AdsSequence.h"
#include "game/GameComponents.h"
#include "game/flow/GamePlay.h"
#include "platform/core/Log.h"
#include "platform/kits/HeroController.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <thread>

namespace sky {
namespace {

/// Level 4 of the flow tests' gameplay scene (two enemies), with the reward of a watched video.
class SecondChanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The runtime starts in another scene so that the level number is already stored when
        // MainScene loads.
        ASSERT_TRUE(runtime.start("LevelSelection"));
        ASSERT_TRUE(runtime->prefs()->setInt("CurrentLevel", 4));
        runtime.engine().loadScene("MainScene");
        runtime.frames(1);
        gamePlay = GamePlay::ins.get();
        ASSERT_NE(gamePlay, nullptr);
        gamePlay->object().addComponent<SecondChance>();
        hero = runtime.engine().findWithTag("Player")->getComponent<HeroController>();
    }
    /// The completion event as an ad SDK raises it, from a thread of its own.
    static void watchVideo() {
        // Joining at once means the event has been fully raised, off the test's own thread, before
        // the next frame runs.
        std::thread([] { AdsSequence::onRewardedVideoAdCompletedEvent.raise(); }).join();
    }
    // Must be called while the hero is alive. The 2.1 s leave time for the loss window to open
    // after the death.
    void lose() {
        hero->takeDamage(1000.f);
        runtime.run(2.1);
        ASSERT_TRUE(gamePlay->WinFailed->activeInHierarchy());
    }

    fixtures::TestRuntime runtime{{.gameData = SKYBRAWL_SOURCE_DIR "/tests/game/flow/data",
                                   .registerComponents = registerGameComponents}};
    GamePlay* gamePlay = nullptr;
    HeroController* hero = nullptr;
};

TEST_F(SecondChanceTest, AWatchedVideoOnTheLossWindowBringsTheHeroBackWhereTheLevelWasLost) {
    lose();
    watchVideo();
    runtime.frames(1);
    EXPECT_FALSE(hero->isDead());
    EXPECT_FLOAT_EQ(hero->currentHealth, static_cast<float>(hero->maxHealth));
    EXPECT_FALSE(gamePlay->WinFailed->activeInHierarchy());
    EXPECT_TRUE(gamePlay->WinMain->activeInHierarchy());
    EXPECT_EQ(runtime.engine().time().timeScale, 1.f);
    EXPECT_EQ(log().count("Second chance: the hero is back with full health"), 1);

    // One video, one revival: the next loss waits for the next video.
    lose();
    // Five frames give a leftover video the chance to revive the hero, which must not happen.
    runtime.frames(5);
    EXPECT_TRUE(gamePlay->WinFailed->activeInHierarchy());
    EXPECT_EQ(log().count("Level Fail"), 2);
}

TEST_F(SecondChanceTest, AVideoWatchedWhileTheLevelIsStillOnIsNotKeptForLater) {
    watchVideo();
    runtime.frames(1);
    EXPECT_EQ(log().count("Rewarded video watched with no lost level to continue"), 1);
    lose();
    runtime.frames(5);
    EXPECT_TRUE(gamePlay->WinFailed->activeInHierarchy());
    EXPECT_EQ(log().count("Second chance: the hero is back with full health"), 0);
}

} // namespace
} // namespace sky
