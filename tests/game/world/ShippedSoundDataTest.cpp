#include "game/GameComponents.h"
#include "game/common/AudioPlayer.h"
#include "game/common/GameSettingsLoader.h"
#include "platform/core/Log.h"
#include "platform/data/JsonTemplate.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace sky {
namespace {

/// The sound player template, the settings asset and the loading scene as shipped.
class ShippedSoundDataTest : public ::testing::Test {
  protected:
    static RuntimeOptions options(const std::filesystem::path& dataDir) {
        RuntimeOptions o;
        o.gameData = SKYBRAWL_SOURCE_DIR "/data";
        o.persistentData = dataDir;
        o.registerComponents = registerGameComponents;
        return o;
    }
    void SetUp() override { log().clear(); }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("skybrawl-shipped-sound-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Runtime runtime{options(dataDir)};
};

TEST_F(ShippedSoundDataTest, ThePlayerTemplateHasEveryNamedSoundWithRealClips) {
    const auto playerTemplate = runtime.resources().get<ObjectTemplate>("AudioPlayer");
    SceneObject* copy = runtime.engine().instantiate(*playerTemplate);
    ASSERT_NE(copy, nullptr);
    auto* player = copy->getComponent<AudioPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->source);

    std::set<std::string> names;
    for (const AudioItem& item : player->AudioList) {
        names.insert(item.name);
        ASSERT_FALSE(item.clip.empty()) << item.name;
        for (const auto& clip : item.clip) {
            ASSERT_TRUE(clip) << item.name;
            EXPECT_GT(clip->lengthSeconds(), 0.05) << clip->name;
            EXPECT_LT(clip->lengthSeconds(), 30.0) << clip->name;
        }
        EXPECT_EQ(item.lastTimePlayed, 0.f) << item.name;
    }
    for (const char* wanted : {"ButtonSound", "LevelUp", "LevelFail", "Music", "Punch", "Kick"})
        EXPECT_TRUE(names.count(wanted)) << wanted;
}

TEST_F(ShippedSoundDataTest, TheSettingsAssetLoads) {
    const auto settings = runtime.resources().get<GameSettings>("GameSettings");
    EXPECT_GT(settings->timeScale, 0.f);
    EXPECT_GT(settings->framerate, 0);
}

TEST_F(ShippedSoundDataTest, TheLoadingSceneLoadsAndAsksForTheGameplayScene) {
    ASSERT_TRUE(runtime.start("Loading"));
    runtime.frame(1.f / 60);
    // Until the gameplay scene ships, the engine reports it missing and the loading scene stays.
    EXPECT_TRUE(
        runtime.engine().activeScene() == "MainScene" ||
        log().contains("Scene 'MainScene' could not be loaded: scenes/MainScene.json: cannot be opened"));
}

} // namespace
} // namespace sky
