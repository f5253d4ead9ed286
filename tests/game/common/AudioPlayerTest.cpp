/*
 * Plays sounds by name through a scene's audio player and checks the clips, volumes, created
 * objects and log lines that result. Each test writes its scenes as JSON, starts one, and then
 * calls either the player itself or the static functions that forward to the registered player.
 * Game time moves only when a test runs frames, which makes repeat gates and sound lifetimes
 * exact. Results are read from the scene's objects, the audio output's voices and the log.
 */
#include "tests/support/WorldFixture.h"

#include "game/common/AudioPlayer.h"
#include "game/common/GlobalAudioPlayer.h"
#include "game/common/TimeToLive.h"
#include "platform/core/Log.h"
#include "platform/data/JsonTemplate.h"

namespace sky {
namespace {

/// A scene with the sound player and its list; the settings asset gives music 0.625 and
/// sound effects 0.75.
class AudioPlayerTest : public fixtures::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The order of the list matters: tests reach the gated entry as AudioList[2], and names
        // that occur twice check that one call plays both entries.
        data.write("scenes/Sound.json", R"({"objects": [
            {"name": "AudioPlayer", "components": [
                {"type": "AudioSource", "outputGroup": "SFX"},
                {"type": "AudioPlayer", "AudioList": [
                    {"name": "Twice", "volume": 0.5, "clip": ["Sounds/A"]},
                    {"name": "Twice", "volume": 0.25, "clip": ["Sounds/B"]},
                    {"name": "Gated", "MinTimeBetweenCall": 0.5, "clip": ["Sounds/Short"]},
                    {"name": "Gated", "clip": ["Sounds/A"]},
                    {"name": "Short", "clip": ["Sounds/Short"]},
                    {"name": "Looping", "loop": true, "volume": 0.5, "clip": ["Sounds/Short"]},
                    {"name": "Music", "volume": 0.5, "clip": ["Sounds/Long", "Sounds/A"]},
                    {"name": "Empty", "clip": []}]}]},
            {"name": "Holder", "position": [5, 0, 0]}
        ]})");
        data.write("scenes/Other.json", R"({"objects": [{"name": "Quiet"}]})");
    }
    // Starts the scene and returns the player that registered itself while the scene came up. The
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    AudioPlayer& startPlayer() {
        start("Sound");
        AudioPlayer* player = GlobalAudioPlayer::audioPlayer.get();
        EXPECT_NE(player, nullptr);
        return *player;
    }
};

TEST_F(AudioPlayerTest, EveryEntryOfTheNameSoundsInListOrderOnThePlayersSource) {
    AudioPlayer& player = startPlayer();
    EXPECT_EQ(player.source.get(), find("AudioPlayer")->getComponent<AudioSource>());
    GlobalAudioPlayer::PlaySFX("Twice");
    EXPECT_EQ(playing(), (std::vector<std::string>{"Sounds/A", "Sounds/B"}));
    // The last entry's volume holds until the next frame sets the settings' volume again.
    EXPECT_FLOAT_EQ(player.source->volume(), 0.25f * 0.75f);
    runtime.frames(1);
    EXPECT_FLOAT_EQ(player.source->volume(), 0.75f);
    EXPECT_FLOAT_EQ(output().effectiveVolume(voice(0)), 0.75f);
}

TEST_F(AudioPlayerTest, VolumesComeFromTheSettingsAsset) {
    AudioPlayer& player = startPlayer();
    ASSERT_TRUE(player.settings);
    EXPECT_FLOAT_EQ(player.musicVolume, 0.625f);
    EXPECT_FLOAT_EQ(player.sfxVolume, 0.75f);
}

TEST_F(AudioPlayerTest, WithoutTheSettingsAssetVolumesStayAtOneAndTheSourceKeepsItsVolume) {
    // The asset has to go before the scene starts, since the player takes its settings during the
    // start.
    std::filesystem::remove(data.path() / "resources/GameSettings.json");
    AudioPlayer& player = startPlayer();
    EXPECT_FALSE(player.settings);
    EXPECT_EQ(player.musicVolume, 1.f);
    EXPECT_EQ(player.sfxVolume, 1.f);
    player.playSFX("Twice");
    runtime.run(1.f);
    // With a sound effects volume of 1, the last entry leaves 0.25 on the source, and no later
    // frame resets it.
    EXPECT_FLOAT_EQ(player.source->volume(), 0.25f);
}

// Calls come at 0, 0.25, 0.5, 0.75 and 1 s, and only those at 0.5 and 1 s play, each making two
// objects. Quarter seconds are exact in binary, so the sum reaches 0.5 without rounding. The
// objects made at 0.5 s are still there at 1 s, which gives the final count of four.
TEST_F(AudioPlayerTest, TheRepeatGateRefusesSilentlyUntilExactlyMinTimeBetweenCall) {
    AudioPlayer& player = startPlayer();
    auto call = [&] { player.playSFXAtPosition("Gated", {1, 2, 3}); };
    call(); // game time 0: the gate starts closed
    EXPECT_EQ(countNamed("Gated"), 0);
    runtime.run(0.25f);
    call();
    EXPECT_EQ(countNamed("Gated"), 0);
    runtime.run(0.25f);
    call(); // exactly 0.5 s: both entries play
    EXPECT_EQ(countNamed("Gated"), 2);
    EXPECT_FLOAT_EQ(player.AudioList[2].lastTimePlayed, 0.5f);
    runtime.run(0.25f);
    call(); // refused: no sound from the ungated second entry either
    EXPECT_EQ(countNamed("Gated"), 2);
    runtime.run(0.25f);
    call();
    EXPECT_EQ(countNamed("Gated"), 4);
    // A refusal by the gate must not be reported as an unknown name.
    EXPECT_EQ(log().count("no sfx found with name: Gated"), 0);
}

// A sixtieth of a second has no exact binary form, so thirty added frames may land slightly off
// 0.5 s. The 120 calls span 3600 frames, enough for a comparison without tolerance to show up as a
// refusal.
TEST_F(AudioPlayerTest, AtSixtyFramesASecondACallExactlyMinTimeBetweenCallLaterIsAlwaysAccepted) {
    AudioPlayer& player = startPlayer();
    const AudioItem& gated = player.AudioList[2];
    int refused = 0;
    // A minute of calls, each thirty frames (0.5 s of game time) after the last play.
    for (int call = 0; call < 120; ++call) {
        runtime.frames(30);
        // The entry is held by reference and changes with each play, so the old time is copied
        // first; an unchanged time afterwards means the call was refused.
        const double before = gated.lastTimePlayed;
        player.playSFXAtPosition("Gated", {});
        if (gated.lastTimePlayed == before) ++refused;
    }
    EXPECT_EQ(refused, 0);
}

// Given a parent, the new object becomes its child; without one it goes under the player's own
// object. The requested position is a world position: Holder stands at x = 5, yet the sound is at
// (1, 2, 3) and not shifted by it.
TEST_F(AudioPlayerTest, APositionalSoundIsAPlacedSourceOfItsOwnUnderTheParent) {
    AudioPlayer& player = startPlayer();
    SceneObject* holder = find("Holder");
    player.playSFXAtPosition("Short", {1, 2, 3}, holder);
    player.playSFXAtPosition("Looping", {4, 5, 6});
    SceneObject* shortSound = holder->child("Short");
    ASSERT_NE(shortSound, nullptr);
    EXPECT_EQ(shortSound->transform().position(), glm::vec3(1, 2, 3));
    SceneObject* loopSound = find("AudioPlayer")->child("Looping");
    ASSERT_NE(loopSound, nullptr);
    EXPECT_EQ(loopSound->transform().position(), glm::vec3(4, 5, 6));

    auto* source = shortSound->getComponent<AudioSource>();
    EXPECT_EQ(source->spatialBlend, 1.f);
    EXPECT_EQ(source->minDistance, 4.f);
    EXPECT_EQ(source->outputGroup, "SFX");
    EXPECT_FLOAT_EQ(source->volume(), 0.75f);
    EXPECT_TRUE(source->isPlaying());
    // The lifetime equals the length of the clip. A looping sound has no such end and therefore
    // gets no TimeToLive.
    EXPECT_FLOAT_EQ(shortSound->getComponent<TimeToLive>()->LifeTime, 0.5f);
    EXPECT_TRUE(loopSound->getComponent<AudioSource>()->loop());
    EXPECT_EQ(loopSound->getComponent<TimeToLive>(), nullptr);
}

// At exactly 0.5 s the object of the half-second clip still exists, and by 0.75 s it is gone. The
// one voice left plays Sounds/Short too, but it belongs to the looping entry, as its loop flag
// shows.
TEST_F(AudioPlayerTest, ANonLoopingSoundObjectGoesAfterItsClipAndALoopingOneStays) {
    AudioPlayer& player = startPlayer();
    player.playSFXAtPosition("Short", {0, 0, 0});
    player.playSFXAtPosition("Looping", {0, 0, 0});
    runtime.run(0.5f);
    EXPECT_EQ(countNamed("Short"), 1);
    runtime.run(0.25f);
    EXPECT_EQ(countNamed("Short"), 0);
    runtime.run(5.f);
    EXPECT_EQ(countNamed("Looping"), 1);
    EXPECT_EQ(playing(), (std::vector<std::string>{"Sounds/Short"}));
    EXPECT_TRUE(voice(0).voice.loop);
}

TEST_F(AudioPlayerTest, AnEmptyNameIsSilentAndAnUnknownOneLogsOnce) {
    startPlayer();
    // Clears whatever the start logged, so that the checks below see only lines from these calls.
    log().clear();
    GlobalAudioPlayer::PlaySFX("");
    GlobalAudioPlayer::PlaySFXAtPosition("", {0, 0, 0});
    GlobalAudioPlayer::PlaySFXAtPosition("", {0, 0, 0}, find("Holder"));
    EXPECT_TRUE(log().lines().empty());
    EXPECT_TRUE(playing().empty());

    GlobalAudioPlayer::PlaySFX("Nope");
    EXPECT_EQ(log().count("no sfx found with name: Nope"), 1);
    EXPECT_EQ(log().lines().back().level, LogLevel::Info);
    GlobalAudioPlayer::PlaySFXAtPosition("Nope", {0, 0, 0});
    EXPECT_EQ(log().count("no sfx found with name: Nope"), 2);
    EXPECT_EQ(countNamed("Nope"), 0);
}

// The second call neither stops nor reuses the first object. Both become scene roots, the player's
// music reference moves to the newest, and each voice has the entry's 0.5 times the settings'
// 0.625, which is 0.3125. Though the entry lists two clips, both plays use the first.
TEST_F(AudioPlayerTest, EachPlayMusicMakesAnotherLoopingMusicObject) {
    AudioPlayer& player = startPlayer();
    GlobalAudioPlayer::PlayMusic("Music");
    runtime.run(0.5f);
    GlobalAudioPlayer::PlayMusic("Music");
    EXPECT_EQ(countNamed("Music"), 2);
    EXPECT_EQ(player.music.get(), runtime.engine().roots().back().get());
    EXPECT_EQ(playing(), (std::vector<std::string>{"Sounds/Long", "Sounds/Long"}));
    for (const auto& v : output().voices()) {
        EXPECT_TRUE(v.voice.loop);
        EXPECT_FLOAT_EQ(output().effectiveVolume(v), 0.5f * 0.625f);
    }
    runtime.run(5.f);
    EXPECT_EQ(output().voices().size(), 2u);
}

// The object is made whether or not an entry matches and is named Music whatever name was asked
// for, so two failed requests leave two silent objects.
TEST_F(AudioPlayerTest, MusicWithNoMatchingEntryIsASilentMusicObjectAndNoLogLine) {
    startPlayer();
    log().clear();
    GlobalAudioPlayer::PlayMusic("Nope");
    GlobalAudioPlayer::PlayMusic("");
    EXPECT_EQ(countNamed("Music"), 2);
    EXPECT_TRUE(playing().empty());
    EXPECT_TRUE(log().lines().empty());
}

// Each of the three ways to play logs the entry once. The name was found, so the message for
// unknown names must stay away.
TEST_F(AudioPlayerTest, AnEntryWithoutClipsIsSkippedWithALogLineNamingIt) {
    AudioPlayer& player = startPlayer();
    player.playSFX("Empty");
    player.playSFXAtPosition("Empty", {0, 0, 0});
    player.playMusic("Empty");
    EXPECT_EQ(log().count("sfx entry has no clips: Empty"), 3);
    EXPECT_EQ(log().count("no sfx found with name: Empty"), 0);
    EXPECT_EQ(countNamed("Empty"), 0);
    EXPECT_TRUE(playing().empty());
}

// Loading a scene without a player empties the registered reference, and the static functions then
// do nothing. "Nope" is a telling choice, since a player that was still there would log it.
TEST_F(AudioPlayerTest, ARemovedPlayerCountsAsAbsent) {
    startPlayer();
    runtime.engine().loadScene("Other");
    runtime.frames(1);
    EXPECT_FALSE(GlobalAudioPlayer::audioPlayer);
    log().clear();
    GlobalAudioPlayer::PlaySFX("Nope");
    GlobalAudioPlayer::PlaySFXAtPosition("Short", {0, 0, 0});
    GlobalAudioPlayer::PlayMusic("Music");
    EXPECT_TRUE(log().lines().empty());
    EXPECT_EQ(countNamed("Music"), 0);
    EXPECT_EQ(countNamed("Short"), 0);
}

// A second player takes over the registration even though the first still exists.
TEST_F(AudioPlayerTest, TheLastPlayerCreatedIsTheRegisteredOne) {
    startPlayer();
    const auto copy = runtime->resources().get<ObjectTemplate>("AudioPlayer");
    SceneObject* second = runtime.engine().instantiate(*copy);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer.get(), second->getComponent<AudioPlayer>());
}

} // namespace
} // namespace sky
