/*
 * Boots the game's own data folder and checks that the sounds, settings and first scene in it are
 * usable. The fixture gives each test a fresh runtime with the game's components registered, so
 * assets that name them can be built. One test instantiates the sound player and walks its list,
 * one reads the settings, and one runs the loading scene for a frame.
 */
#include "game/GameComponents.h"
#include "game/common/AudioPlayer.h"
#include "game/common/GameSettingsLoader.h"
#include "platform/data/JsonTemplate.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <set>

namespace sky {
namespace {

/// The sound player template, the settings asset and the loading scene as shipped.
class ShippedSoundDataTest : public ::testing::Test {
  protected:
    fixtures::TestRuntime runtime{
        {.gameData = SKYBRAWL_SOURCE_DIR "/data", .registerComponents = registerGameComponents}};
};

TEST_F(ShippedSoundDataTest, ThePlayerTemplateHasEveryNamedSoundWithRealClips) {
    const auto playerTemplate = runtime->resources().get<ObjectTemplate>("AudioPlayer");
    SceneObject* copy = runtime.engine().instantiate(*playerTemplate);
    ASSERT_NE(copy, nullptr);
    auto* player = copy->getComponent<AudioPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->source);

    std::set<std::string> names;
    for (const AudioItem& item : player->AudioList) {
        names.insert(item.name);
        // Stops the test here, because the clip loop below would pass an empty list without
        // checking anything.
        ASSERT_FALSE(item.clip.empty()) << item.name;
        for (const auto& clip : item.clip) {
            ASSERT_TRUE(clip) << item.name;
            // Both bounds are strict, so a clip that loaded with no samples, and so has length
            // zero, fails.
            EXPECT_GT(clip->lengthSeconds(), 0.05) << clip->name;
            EXPECT_LT(clip->lengthSeconds(), 30.0) << clip->name;
        }
        EXPECT_EQ(item.lastTimePlayed, 0.0) << item.name;
    }
    for (const char* wanted : {"ButtonSound", "LevelUp", "LevelFail", "Music", "Punch", "Kick"})
        EXPECT_TRUE(names.count(wanted)) << wanted;
}

TEST_F(ShippedSoundDataTest, TheSettingsAssetLoads) {
    const auto settings = runtime->resources().get<GameSettings>("GameSettings");
    EXPECT_GT(settings->timeScale, 0.f);
    EXPECT_GT(settings->framerate, 0);
}

TEST_F(ShippedSoundDataTest, TheLoadingSceneLoadsAndAsksForTheGameplayScene) {
    ASSERT_TRUE(runtime.start("Loading"));
    // One frame has to be enough: the active scene must have changed by its end.
    runtime.frames(1);
    EXPECT_EQ(runtime.engine().activeScene(), "MainScene");
}

} // namespace
} // namespace sky
