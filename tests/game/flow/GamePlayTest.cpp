/*
 * Plays the gameplay scene frame by frame and checks how a level is won, lost, paused and left.
 * play() stores a level number in the preferences and loads the scene; a test then calls the
 * controller's methods or damages the hero or enemies, advances frames or seconds, and reads
 * windows, texts, preferences and the log. Several delayed effects are pinned down by looking just
 * before and just after they are due. Preferences outlive a new start within one test, so scores
 * add up across calls of play(). The last test runs on the shipped data and follows a win into the
 * shared progress manager.
 */
#include "game/flow/GamePlay.h"
#include "game/GameComponents.h"
#include "game/flow/LevelManger.h"
#include "platform/core/Log.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/MiniMap.h"
#include "platform/ui/Text.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace sky {
namespace {

/// The gameplay scene of a small data folder, started on a chosen level.
class GamePlayTest : public ::testing::Test {
  protected:
    // Static, so that the member initialisers of this fixture and of the derived one can build
    // their runtimes with it.
    static fixtures::TestRuntimeOptions on(const char* gameData) {
        return {.gameData = gameData, .registerComponents = registerGameComponents};
    }
    // The level number has to be stored before the load, because the scene picks its level while
    // it is set up: "Level : 1" is already in the log when play(1) returns. The scene's own first
    // frame has not run by then, so tests that depend on it call frames(1) themselves. A failed
    // ASSERT in here leaves only play(); the calling test carries on.
    void play(int level, const char* scene = "MainScene") {
        log().clear();
        ASSERT_TRUE(runtime.start(scene == std::string("MainScene") ? "LevelSelection" : scene));
        ASSERT_TRUE(runtime->prefs()->setInt("CurrentLevel", level));
        runtime.engine().loadScene("MainScene");
        runtime.frames(1); // the load happens at the end of this frame
        ASSERT_EQ(runtime.engine().activeScene(), "MainScene");
        gamePlay = GamePlay::ins.get();
        ASSERT_NE(gamePlay, nullptr);
    }
    // The search takes in inactive objects, since a hidden window would otherwise not be found and
    // the result is dereferenced unchecked. A window also counts as hidden when only one of its
    // parents is inactive.
    bool shown(const char* name) { return runtime.engine().findByName(name, true)->activeInHierarchy(); }
    std::string text(const char* name) {
        return runtime.engine().findByName(name, true)->getComponent<Text>()->text;
    }
    void defeatEveryEnemy() {
        for (EnemyAI* enemy : runtime.engine().findComponents<EnemyAI>())
            enemy->takeDamage(1000.f, nullptr);
    }

    fixtures::TestRuntime runtime{on(SKYBRAWL_SOURCE_DIR "/tests/game/flow/data")};
    // Set again by each successful play(). A scene load that a test starts in another way leaves
    // it pointing at the old controller.
    GamePlay* gamePlay = nullptr;
};

// The two runs bracket the delay: the window is still closed after 3.4 s and open after 3.6 s. The
// counts of 1 at the end show that the win is reported and paid once, although the number of
// enemies left stays at zero in later frames.
TEST_F(GamePlayTest, LevelWithoutEnemiesIsWonInItsFirstFrameAndPaysFiveHundred) {
    play(1);
    EXPECT_TRUE(log().contains("Level : 1"));
    EXPECT_EQ(gamePlay->totalEnemies, 0);
    runtime.frames(1);
    EXPECT_EQ(log().count("Level complete"), 1);
    runtime.run(3.4);
    EXPECT_FALSE(shown("WinLevelUp"));
    EXPECT_FALSE(shown("WinMain")); // hidden at 1.5 s
    runtime.run(0.2);
    EXPECT_TRUE(shown("WinLevelUp"));
    EXPECT_EQ(text("txt_LvlUp"), "500");
    EXPECT_EQ(runtime->prefs()->getInt("TotalScore"), 500);
    EXPECT_EQ(log().count("Level complete"), 1);
    EXPECT_EQ(log().count("Level Up"), 1);
    EXPECT_FLOAT_EQ(runtime.engine().time().timeScale, 1.f);
}

// 2147483547 is stored, so adding 500 would give 2147484047, which is 400 more than an Int32 can
// hold. The total must stop at 2147483647. The first play() is there to bring up a runtime whose
// preferences can be written.
TEST_F(GamePlayTest, AScoreNearTheLargestNumberStaysThereInsteadOfWrappingRound) {
    play(1);
    ASSERT_TRUE(runtime->prefs()->setInt("TotalScore", std::numeric_limits<std::int32_t>::max() - 100));
    runtime.stop();
    play(1); // the score is read at start
    runtime.frames(1);
    runtime.run(3.6);
    EXPECT_EQ(runtime->prefs()->getInt("TotalScore"), std::numeric_limits<std::int32_t>::max());
}

// Winning level 3 shows the rating request where level 1 shows the points, and nothing is paid
// while it is open. Declining it closes it at once and brings the points about half a second
// later: not yet after 0.45 s, but there after 0.55 s.
TEST_F(GamePlayTest, OddLevelFromThreeAsksForARatingBeforeThePoints) {
    play(3);
    EXPECT_EQ(gamePlay->totalEnemies, 2); // only the active level's enemies count
    defeatEveryEnemy();
    runtime.run(3.6);
    EXPECT_TRUE(shown("WinLvlUpRate"));
    EXPECT_FALSE(shown("WinLevelUp"));
    EXPECT_EQ(runtime->prefs()->getInt("TotalScore"), 0);
    gamePlay->CancelRate();
    EXPECT_FALSE(shown("WinLvlUpRate"));
    runtime.run(0.45);
    EXPECT_FALSE(shown("WinLevelUp"));
    runtime.run(0.1);
    EXPECT_TRUE(shown("WinLevelUp"));
    EXPECT_EQ(text("txt_LvlUp"), "500");
    EXPECT_EQ(runtime->prefs()->getInt("TotalScore"), 500);
    // The message that level 1 logs with its payment is not written when the payment follows a
    // rating request.
    EXPECT_EQ(log().count("Level Up"), 0);
}

TEST_F(GamePlayTest, EvenLevelsAndLevelOnePayAtOnceOddLevelsFromThreeAskFirst) {
    const std::pair<int, bool> cases[] = {{1, false}, {2, false}, {3, true},
                                          {4, false}, {5, true},  {6, false}};
    for (const auto& [level, asks] : cases) {
        play(level);
        defeatEveryEnemy();
        runtime.run(3.6);
        EXPECT_EQ(shown("WinLvlUpRate"), asks) << "level " << level;
        EXPECT_EQ(shown("WinLevelUp"), !asks) << "level " << level;
        if (asks) gamePlay->CancelRate();
        // Only the levels that asked need this wait, for the half second between the answer and
        // the points; for the others the window is already open and must stay so.
        runtime.run(0.55);
        EXPECT_TRUE(shown("WinLevelUp")) << "level " << level;
        EXPECT_EQ(text("txt_LvlUp"), "500");
    }
    // The preferences carry over from one play() to the next, so six wins leave 3000, and a level
    // that paid twice or not at all would show here.
    EXPECT_EQ(runtime->prefs()->getInt("TotalScore"), 6 * 500);
}

// The handler is called without winning first, so this covers only what the button itself does.
// The page address is put together from the two settings, and payment follows after the same half
// second as when the rating is declined.
TEST_F(GamePlayTest, AcceptingTheRatingOpensTheStorePageAndPays) {
    runtime->settings().set("store.address", "https://store.example");
    runtime->settings().set("package.id", "com.example.skybrawl");
    play(3);
    gamePlay->LvlUpRate();
    EXPECT_TRUE(log().contains(
        "Opening web address: https://store.example/store/apps/details?id=com.example.skybrawl"));
    runtime.run(0.55);
    EXPECT_EQ(runtime->prefs()->getInt("TotalScore"), 500);
}

// The first play() makes the preferences available and the second picks up the 1200. With the game
// paused, a delay counted in game time would not run out, yet the window opens between 1.95 s and
// 2.05 s. A loss pays 0, leaves the stored score alone and leaves time stopped.
TEST_F(GamePlayTest, HeroDeathLosesTheLevelAfterTwoSecondsOfRealTime) {
    play(4);
    ASSERT_TRUE(runtime->prefs()->setInt("TotalScore", 1200));
    play(4);           // the score is read at start
    gamePlay->Pause(); // the loss runs in real time, paused or not
    runtime.engine().findWithTag("Player")->getComponent<HeroController>()->takeDamage(1000.f);
    runtime.run(1.95);
    EXPECT_FALSE(shown("WinFailed"));
    runtime.run(0.1);
    EXPECT_TRUE(shown("WinFailed"));
    EXPECT_EQ(text("txt_LvlFail"), "0");
    EXPECT_EQ(runtime->prefs()->getInt("TotalScore"), 1200);
    EXPECT_EQ(runtime.engine().time().timeScale, 0.f);
    EXPECT_EQ(log().count("Level Fail"), 1);
}

TEST_F(GamePlayTest, EnemyDeathsCountOnceAndLeaveTheMiniMap) {
    play(3);
    auto* enemy = runtime.engine().findByName("Enemy")->getComponent<EnemyAI>();
    runtime.frames(1);
    auto* map = runtime.engine().findComponent<MiniMap>();
    const auto markersBefore = map->markers().size();
    enemy->takeDamage(1000.f, nullptr);
    // The second hit lands on an enemy that is already dead, and must neither raise the count nor
    // take another marker off the map.
    enemy->takeDamage(1000.f, nullptr);
    EXPECT_EQ(gamePlay->countEnemies, 1);
    EXPECT_EQ(map->markers().size(), markersBefore - 1);
    // The counter texts are read after one more frame, whereas the count and the markers change
    // within takeDamage() itself.
    runtime.frames(1);
    EXPECT_EQ(text("txt_cmplt"), "1");
    EXPECT_EQ(text("txt_total"), "2");
    EXPECT_EQ(log().count("Level complete"), 0);
}

// The first letter appears in the first frame and the next after 0.05 s. Two seconds of pause add
// none, though they would be ample for the whole text at normal speed, and typing goes on from
// "Hi" after Resume(). Ok() then swaps the hint for the controls.
TEST_F(GamePlayTest, ObjectiveIsTypedInGameTimeAndCrawlsWhilePaused) {
    play(3);
    runtime.frames(1); // start
    EXPECT_TRUE(shown("WinHint"));
    EXPECT_FALSE(shown("WinControls"));
    EXPECT_EQ(text("txt_Hint"), "H");
    runtime.run(0.05);
    EXPECT_EQ(text("txt_Hint"), "Hi");
    gamePlay->Pause();
    runtime.run(2.0);
    EXPECT_EQ(text("txt_Hint"), "Hi");
    EXPECT_TRUE(shown("WinPause"));
    EXPECT_FALSE(shown("WinMain"));
    gamePlay->Resume();
    runtime.run(0.07);
    EXPECT_EQ(text("txt_Hint"), "Hi!");
    EXPECT_TRUE(shown("WinMain"));
    EXPECT_TRUE(shown("MiniMap"));
    gamePlay->Ok();
    EXPECT_FALSE(shown("WinHint"));
    EXPECT_TRUE(shown("WinControls"));
}

// The accented letters take two bytes each in UTF-8, so typing byte by byte would show half a
// letter in the first step. The last run checks that nothing is added once the text is complete.
TEST_F(GamePlayTest, AnObjectiveIsTypedAWholeCharacterAtATime) {
    play(6); // "Été": five bytes, three characters
    runtime.frames(1);
    EXPECT_EQ(text("txt_Hint"), "\u00c9");
    runtime.run(0.05);
    EXPECT_EQ(text("txt_Hint"), "\u00c9t");
    runtime.run(0.05);
    EXPECT_EQ(text("txt_Hint"), "\u00c9t\u00e9");
    runtime.run(0.2);
    EXPECT_EQ(text("txt_Hint"), "\u00c9t\u00e9");
}

TEST_F(GamePlayTest, LevelWithoutObjectiveShowsTheControlsAtStart) {
    play(4);
    runtime.frames(1);
    EXPECT_TRUE(shown("WinControls"));
    EXPECT_FALSE(shown("WinHint"));
    for (const char* window : {"WinLevelUp", "WinFailed", "WinPause", "WinLvlUpRate"})
        EXPECT_FALSE(shown(window));
}

// The bike is looked up among inactive objects because on levels 2 and 4 it exists but stays
// switched off. On level 3 it stands at the marker found under that level's own object.
TEST_F(GamePlayTest, BikeIsPlacedOnlyFromLevelThreeWithAnActiveMarker) {
    const std::tuple<int, bool> cases[] = {{2, false}, {3, true}, {4, false}};
    for (const auto& [level, placed] : cases) {
        play(level);
        SceneObject* bike = runtime.engine().findByName("Bike", true);
        EXPECT_EQ(bike->activeSelf(), placed) << "level " << level;
        if (placed) {
            EXPECT_EQ(bike->transform().position(), glm::vec3(4, 0, 6));
            EXPECT_EQ(gamePlay->bikePos.get(), runtime.engine().findByPath("Level3/BikePos"));
        }
        EXPECT_EQ(runtime.engine().findWithTag("Player")->transform().position(),
                  glm::vec3(level == 1 ? 1 : 0, 0.9f, level == 1 ? 2 : 0));
    }
}

// A number outside the scene's levels is logged and replaced by 1, so that some level is always
// active.
TEST_F(GamePlayTest, ADamagedLevelNumberPlaysTheFirstLevel) {
    play(99);
    EXPECT_EQ(gamePlay->indexLevel, 1);
    EXPECT_TRUE(log().contains("CurrentLevel 99 is not a level of this scene; playing level 1"));
    EXPECT_TRUE(runtime.engine().findByName("Level1")->activeSelf());
}

TEST_F(GamePlayTest, ButtonsMoveBetweenScenes) {
    play(1);
    gamePlay->Home();
    runtime.frames(1);
    EXPECT_EQ(runtime.engine().activeScene(), "MainMenu");
    play(2);
    const Ref<GamePlay> before = gamePlay;
    gamePlay->Restart();
    runtime.frames(1);
    EXPECT_EQ(runtime.engine().activeScene(), "MainScene");
    EXPECT_FALSE(before); // the reload replaced the controller
    // From here on the test goes through GamePlay::ins, as the pointer kept by the fixture belongs
    // to the controller that the reload replaced.
    ASSERT_TRUE(GamePlay::ins);
    GamePlay::ins->UtarJaniWaliPosition();
    EXPECT_EQ(runtime.engine().findWithTag("Player")->transform().position(), glm::vec3(7, 0, 7));
    GamePlay::ins->SwitchToBike();
    EXPECT_EQ(runtime.engine().findComponent<MiniMap>()->target.get(),
              runtime.engine().findByName("Bike", true));
}

/// With the shipped data: the win is recorded by the shared progress manager.
class ShippedGamePlayTest : public GamePlayTest {
  protected:
    // The inherited runtime is never started in this fixture's test. The helpers play(), shown()
    // and text() work on that one, so the test repeats their steps on this runtime.
    fixtures::TestRuntime shipped{on(SKYBRAWL_SOURCE_DIR "/data")};
};

// The game starts in the level selection because the progress manager comes into being there; it
// is still reachable through LevelManger::ins after the gameplay scene has been loaded and left.
TEST_F(ShippedGamePlayTest, NextLevelRecordsTheWinAndLandsOnLevelSelection) {
    log().clear();
    ASSERT_TRUE(shipped.start("LevelSelection"));
    shipped.frames(1);
    ASSERT_TRUE(LevelManger::ins);
    ASSERT_TRUE(shipped->prefs()->setInt("CurrentLevel", 1));
    ASSERT_TRUE(shipped->prefs()->setInt("Complete", 1));
    shipped.engine().loadScene("MainScene");
    shipped.frames(1);
    ASSERT_EQ(shipped.engine().activeScene(), "MainScene");
    for (EnemyAI* enemy : shipped.engine().findComponents<EnemyAI>())
        enemy->takeDamage(1000.f, nullptr);
    // The points are paid some time after the last enemy falls, so the delayed win has to run its
    // course before the level is left.
    shipped.frames(240);
    GamePlay::ins->NextLevel();
    shipped.frames(1);
    EXPECT_EQ(shipped.engine().activeScene(), "LevelSelection");
    // Both lists count from zero: winning level 1 puts three stars in Stars[0] and opens level 2,
    // which is Levels[1]. The size is asserted first so that a short list fails the test instead
    // of being read past its end.
    ASSERT_GE(LevelManger::ins->Levels.size(), 2u);
    EXPECT_TRUE(LevelManger::ins->Levels[1]);
    EXPECT_EQ(LevelManger::ins->Stars[0], 3);
    EXPECT_EQ(shipped->prefs()->getInt("TotalScore"), 500);
}

} // namespace
} // namespace sky
