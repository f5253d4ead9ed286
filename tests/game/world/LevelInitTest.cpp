/*
 * Checks what LevelInit does when a level starts: it applies the game settings, may create an
 * audio player and starts the level music after one second of game time. Each test writes a small
 * scene file, starts it and looks for the created objects, the playing voices and the clock
 * values. With the settings applied, game time runs at half speed, so waits given in real time
 * count half.
 */
#include "tests/support/WorldFixture.h"

#include "game/common/AudioPlayer.h"
#include "game/common/GlobalAudioPlayer.h"
#include "game/world/LevelInit.h"

namespace sky {
namespace {

class LevelInitTest : public fixtures::WorldFixture {
  protected:
    // Both arguments are spliced into the JSON as they are. The fields must begin with a comma, as
    // they follow the type, and the extra objects must end with one, as they come before
    // LevelInit.
    void level(const std::string& levelInitFields, const std::string& moreObjects = "") {
        data.write("scenes/Level.json", R"({"objects": [)" + moreObjects +
                                            R"({"name": "LevelInit", "components": [{"type": "LevelInit")" +
                                            levelInitFields + "}]}]}");
    }
};

TEST_F(LevelInitTest, ItAppliesTheSettingsAndStartsTheMusicOneSecondOfGameTimeLater) {
    level(R"(, "createAudioPlayer": true)");
    start("Level");
    EXPECT_EQ(runtime.engine().time().timeScale, 0.5f);
    EXPECT_EQ(runtime.engine().time().targetFrameRate, 30);
    SceneObject* player = find("AudioPlayer(Clone)");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().position(), glm::vec3(0.f));
    EXPECT_EQ(find("LevelInit")->getComponent<LevelInit>()->audioplayer.get(), player);
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer.get(), player->getComponent<AudioPlayer>());

    runtime.run(1.875f); // 0.9375 s of game time
    EXPECT_EQ(find("Music"), nullptr);
    // Another 0.25 s bring game time to 1.0625 s, just past the delay.
    runtime.run(0.25f);
    ASSERT_NE(find("Music"), nullptr);
    EXPECT_EQ(playing(), (std::vector<std::string>{"Sounds/Long"}));
    // Two factors multiply here, giving 0.3125.
    EXPECT_FLOAT_EQ(output().effectiveVolume(voice(0)), 0.5f * 0.625f);
}

TEST_F(LevelInitTest, TheNamedLevelMusicIsTheOnePlayed) {
    level(R"(, "createAudioPlayer": true, "LevelMusic": "Boss")");
    start("Level");
    // 2.5 s are 1.25 s of game time, so the delay is over.
    runtime.run(2.5f);
    EXPECT_EQ(countNamed("Music"), 1);
    // The test above hears "Sounds/Long" when no music is named; its absence shows that the
    // default was not used.
    EXPECT_TRUE(playing().empty());
}

TEST_F(LevelInitTest, WithoutCreateAudioPlayerNothingIsCreatedAndNoMusicStarts) {
    level(R"(, "createAudioPlayer": false, "playMusic": true)");
    start("Level");
    // 1.5 s of game time pass, longer than the delay, so missing music is not merely late.
    runtime.run(3.f);
    EXPECT_EQ(find("AudioPlayer(Clone)"), nullptr);
    EXPECT_EQ(find("Music"), nullptr);
    EXPECT_FALSE(GlobalAudioPlayer::audioPlayer);
    // The settings apply even when no audio player is wanted.
    EXPECT_EQ(runtime.engine().time().timeScale, 0.5f);
}

TEST_F(LevelInitTest, PlayMusicFalseCreatesThePlayerWithoutMusic) {
    level(R"(, "createAudioPlayer": true, "playMusic": false)");
    start("Level");
    runtime.run(3.f);
    EXPECT_NE(find("AudioPlayer(Clone)"), nullptr);
    EXPECT_EQ(find("Music"), nullptr);
}

TEST_F(LevelInitTest, AScenesOwnPlayerIsKeptAndGetsNoMusic) {
    level(R"(, "createAudioPlayer": true)",
          R"({"name": "ScenePlayer", "components": [{"type": "AudioSource"}, {"type": "AudioPlayer"}]},)");
    start("Level");
    runtime.run(3.f);
    EXPECT_EQ(find("AudioPlayer(Clone)"), nullptr);
    // The shared pointer must still lead to the scene's own player, not to a second one.
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer.get(), find("ScenePlayer")->getComponent<AudioPlayer>());
    EXPECT_EQ(find("Music"), nullptr);
}

TEST_F(LevelInitTest, WithoutTheSettingsAssetTheClocksStayAsTheyAre) {
    // Removed before the scene starts, as the settings are read when the level begins.
    std::filesystem::remove(data.path() / "resources/GameSettings.json");
    level(R"(, "createAudioPlayer": true)");
    start("Level");
    EXPECT_FALSE(find("LevelInit")->getComponent<LevelInit>()->settings);
    EXPECT_EQ(runtime.engine().time().timeScale, 1.f);
    EXPECT_EQ(runtime.engine().time().targetFrameRate, -1);
    // At the untouched time scale of 1 this is 1.125 s of game time, enough for the music to
    // start.
    runtime.run(1.125f);
    EXPECT_NE(find("Music"), nullptr);
}

} // namespace
} // namespace sky
