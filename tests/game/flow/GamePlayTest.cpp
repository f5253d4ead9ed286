#include "game/flow/GamePlay.h"
#include "game/GameComponents.h"
#include "game/flow/LevelManger.h"
#include "platform/core/Log.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/MiniMap.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace sky {
namespace {

std::filesystem::path freshDirectory() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               ("skybrawl-gameplay-" + std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(dir);
    return dir;
}

/// The gameplay scene of a small data folder, started on a chosen level.
class GamePlayTest : public ::testing::Test {
  protected:
    static RuntimeOptions options(const std::filesystem::path& gameData, const std::filesystem::path& dir) {
        RuntimeOptions o;
        o.gameData = gameData;
        o.persistentData = dir;
        o.registerComponents = registerGameComponents;
        return o;
    }
    void play(int level, const char* scene = "MainScene") {
        log().clear();
        ASSERT_TRUE(runtime.start(scene == std::string("MainScene") ? "LevelSelection" : scene));
        ASSERT_TRUE(runtime.prefs()->setInt("CurrentLevel", level));
        runtime.engine().loadScene("MainScene");
        runtime.frame(kFrame); // the load happens at the end of this frame
        ASSERT_EQ(runtime.engine().activeScene(), "MainScene");
        gamePlay = GamePlay::ins.get();
        ASSERT_NE(gamePlay, nullptr);
    }
    void seconds(double s) {
        for (long i = 0, n = std::lround(s / kFrame); i < n; ++i)
            runtime.frame(kFrame);
    }
    bool shown(const char* name) { return runtime.engine().findByName(name, true)->activeInHierarchy(); }
    std::string text(const char* name) {
        return runtime.engine().findByName(name, true)->getComponent<Text>()->text;
    }
    void defeatEveryEnemy() {
        for (EnemyAI* enemy : runtime.engine().findComponents<EnemyAI>())
            enemy->takeDamage(1000.f, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static constexpr float kFrame = 1.f / 60.f;
    std::filesystem::path dir = freshDirectory();
    Runtime runtime{options(SKYBRAWL_SOURCE_DIR "/tests/game/flow/data", dir)};
    GamePlay* gamePlay = nullptr;
};

TEST_F(GamePlayTest, LevelWithoutEnemiesIsWonInItsFirstFrameAndPaysFiveHundred) {
    play(1);
    EXPECT_TRUE(log().contains("Level : 1"));
    EXPECT_EQ(gamePlay->totalEnemies, 0);
    runtime.frame(kFrame);
    EXPECT_EQ(log().count("Level complete"), 1);
    seconds(3.4);
    EXPECT_FALSE(shown("WinLevelUp"));
    EXPECT_FALSE(shown("WinMain")); // hidden at 1.5 s
    seconds(0.2);
    EXPECT_TRUE(shown("WinLevelUp"));
    EXPECT_EQ(text("txt_LvlUp"), "500");
    EXPECT_EQ(runtime.prefs()->getInt("TotalScore"), 500);
    EXPECT_EQ(log().count("Level complete"), 1);
    EXPECT_EQ(log().count("Level Up"), 1);
    EXPECT_FLOAT_EQ(runtime.engine().time().timeScale, 1.f);
}

TEST_F(GamePlayTest, AScoreNearTheLargestNumberStaysThereInsteadOfWrappingRound) {
    play(1);
    ASSERT_TRUE(runtime.prefs()->setInt("TotalScore", std::numeric_limits<std::int32_t>::max() - 100));
    play(1); // the score is read at start
    runtime.frame(kFrame);
    seconds(3.6);
    EXPECT_EQ(runtime.prefs()->getInt("TotalScore"), std::numeric_limits<std::int32_t>::max());
}

TEST_F(GamePlayTest, OddLevelFromThreeAsksForARatingBeforeThePoints) {
    play(3);
    EXPECT_EQ(gamePlay->totalEnemies, 2); // only the active level's enemies count
    defeatEveryEnemy();
    seconds(3.6);
    EXPECT_TRUE(shown("WinLvlUpRate"));
    EXPECT_FALSE(shown("WinLevelUp"));
    EXPECT_EQ(runtime.prefs()->getInt("TotalScore"), 0);
    gamePlay->CancelRate();
    EXPECT_FALSE(shown("WinLvlUpRate"));
    seconds(0.45);
    EXPECT_FALSE(shown("WinLevelUp"));
    seconds(0.1);
    EXPECT_TRUE(shown("WinLevelUp"));
    EXPECT_EQ(text("txt_LvlUp"), "500");
    EXPECT_EQ(runtime.prefs()->getInt("TotalScore"), 500);
    EXPECT_EQ(log().count("Level Up"), 0);
}

TEST_F(GamePlayTest, EvenLevelsAndLevelOnePayAtOnceOddLevelsFromThreeAskFirst) {
    const std::pair<int, bool> cases[] = {{1, false}, {2, false}, {3, true},
                                          {4, false}, {5, true},  {6, false}};
    for (const auto& [level, asks] : cases) {
        play(level);
        defeatEveryEnemy();
        seconds(3.6);
        EXPECT_EQ(shown("WinLvlUpRate"), asks) << "level " << level;
        EXPECT_EQ(shown("WinLevelUp"), !asks) << "level " << level;
        if (asks) gamePlay->CancelRate();
        seconds(0.55);
        EXPECT_TRUE(shown("WinLevelUp")) << "level " << level;
        EXPECT_EQ(text("txt_LvlUp"), "500");
    }
    EXPECT_EQ(runtime.prefs()->getInt("TotalScore"), 6 * 500);
}

TEST_F(GamePlayTest, AcceptingTheRatingOpensTheStorePageAndPays) {
    runtime.settings().set("store.address", "https://store.example");
    runtime.settings().set("package.id", "com.example.skybrawl");
    play(3);
    gamePlay->LvlUpRate();
    EXPECT_TRUE(log().contains(
        "Opening web address: https://store.example/store/apps/details?id=com.example.skybrawl"));
    seconds(0.55);
    EXPECT_EQ(runtime.prefs()->getInt("TotalScore"), 500);
}

TEST_F(GamePlayTest, HeroDeathLosesTheLevelAfterTwoSecondsOfRealTime) {
    play(4);
    ASSERT_TRUE(runtime.prefs()->setInt("TotalScore", 1200));
    play(4);           // the score is read at start
    gamePlay->Pause(); // the loss runs in real time, paused or not
    runtime.engine().findWithTag("Player")->getComponent<HeroController>()->takeDamage(1000.f);
    seconds(1.95);
    EXPECT_FALSE(shown("WinFailed"));
    seconds(0.1);
    EXPECT_TRUE(shown("WinFailed"));
    EXPECT_EQ(text("txt_LvlFail"), "0");
    EXPECT_EQ(runtime.prefs()->getInt("TotalScore"), 1200);
    EXPECT_EQ(runtime.engine().time().timeScale, 0.f);
    EXPECT_EQ(log().count("Level Fail"), 1);
}

TEST_F(GamePlayTest, EnemyDeathsCountOnceAndLeaveTheMiniMap) {
    play(3);
    auto* enemy = runtime.engine().findByName("Enemy")->getComponent<EnemyAI>();
    runtime.frame(kFrame);
    auto* map = runtime.engine().findComponent<MiniMap>();
    const auto markersBefore = map->markers().size();
    enemy->takeDamage(1000.f, nullptr);
    enemy->takeDamage(1000.f, nullptr);
    EXPECT_EQ(gamePlay->countEnemies, 1);
    EXPECT_EQ(map->markers().size(), markersBefore - 1);
    runtime.frame(kFrame);
    EXPECT_EQ(text("txt_cmplt"), "1");
    EXPECT_EQ(text("txt_total"), "2");
    EXPECT_EQ(log().count("Level complete"), 0);
}

TEST_F(GamePlayTest, ObjectiveIsTypedInGameTimeAndCrawlsWhilePaused) {
    play(3);
    runtime.frame(kFrame); // start
    EXPECT_TRUE(shown("WinHint"));
    EXPECT_FALSE(shown("WinControls"));
    EXPECT_EQ(text("txt_Hint"), "H");
    seconds(0.05);
    EXPECT_EQ(text("txt_Hint"), "Hi");
    gamePlay->Pause();
    seconds(2.0);
    EXPECT_EQ(text("txt_Hint"), "Hi");
    EXPECT_TRUE(shown("WinPause"));
    EXPECT_FALSE(shown("WinMain"));
    gamePlay->Resume();
    seconds(0.07);
    EXPECT_EQ(text("txt_Hint"), "Hi!");
    EXPECT_TRUE(shown("WinMain"));
    EXPECT_TRUE(shown("MiniMap"));
    gamePlay->Ok();
    EXPECT_FALSE(shown("WinHint"));
    EXPECT_TRUE(shown("WinControls"));
}

TEST_F(GamePlayTest, LevelWithoutObjectiveShowsTheControlsAtStart) {
    play(4);
    runtime.frame(kFrame);
    EXPECT_TRUE(shown("WinControls"));
    EXPECT_FALSE(shown("WinHint"));
    for (const char* window : {"WinLevelUp", "WinFailed", "WinPause", "WinLvlUpRate"})
        EXPECT_FALSE(shown(window));
}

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

TEST_F(GamePlayTest, ADamagedLevelNumberPlaysTheFirstLevel) {
    play(99);
    EXPECT_EQ(gamePlay->indexLevel, 1);
    EXPECT_TRUE(log().contains("CurrentLevel 99 is not a level of this scene; playing level 1"));
    EXPECT_TRUE(runtime.engine().findByName("Level1")->activeSelf());
}

TEST_F(GamePlayTest, ButtonsMoveBetweenScenes) {
    play(1);
    gamePlay->Home();
    runtime.frame(kFrame);
    EXPECT_EQ(runtime.engine().activeScene(), "MainMenu");
    play(2);
    const Ref<GamePlay> before = gamePlay;
    gamePlay->Restart();
    runtime.frame(kFrame);
    EXPECT_EQ(runtime.engine().activeScene(), "MainScene");
    EXPECT_FALSE(before); // the reload replaced the controller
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
    Runtime shipped{options(SKYBRAWL_SOURCE_DIR "/data", dir)};
};

TEST_F(ShippedGamePlayTest, NextLevelRecordsTheWinAndLandsOnLevelSelection) {
    log().clear();
    ASSERT_TRUE(shipped.start("LevelSelection"));
    shipped.frame(kFrame);
    ASSERT_TRUE(LevelManger::ins);
    ASSERT_TRUE(shipped.prefs()->setInt("CurrentLevel", 1));
    ASSERT_TRUE(shipped.prefs()->setInt("Complete", 1));
    shipped.engine().loadScene("MainScene");
    shipped.frame(kFrame);
    ASSERT_EQ(shipped.engine().activeScene(), "MainScene");
    for (EnemyAI* enemy : shipped.engine().findComponents<EnemyAI>())
        enemy->takeDamage(1000.f, nullptr);
    for (int i = 0; i < 240; ++i)
        shipped.frame(kFrame);
    GamePlay::ins->NextLevel();
    shipped.frame(kFrame);
    EXPECT_EQ(shipped.engine().activeScene(), "LevelSelection");
    ASSERT_GE(LevelManger::ins->Levels.size(), 2u);
    EXPECT_TRUE(LevelManger::ins->Levels[1]);
    EXPECT_EQ(LevelManger::ins->Stars[0], 3);
    EXPECT_EQ(shipped.prefs()->getInt("TotalScore"), 500);
}

} // namespace
} // namespace sky
