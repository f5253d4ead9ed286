/*
 * Plays clips through sources on a silent output and checks which voices exist, how loud they are
 * and when they end. Source calls reach the audio service, whose output keeps a list of voices
 * that the tests read back. The service advances in real time and the engine in game time, so a
 * paused game still hears its sounds finish. Point sounds add a holder object that must disappear
 * along with its clip.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PointSound.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

/// An engine with the audio service on a silent output, stepped the way the runtime steps it.
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.provide(&audio); }

    // At 1000 samples a second the length is simple to see: 0.25 seconds is 250 samples, all zero.
    static std::shared_ptr<const AudioClip> clip(const std::string& name, double seconds) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->sampleRate = 1000;
        c->channels = 1;
        c->samples.resize(static_cast<std::size_t>(seconds * 1000));
        return c;
    }
    // Audio moves on before the engine, so components ticking in this frame already see voices
    // that ended in it.
    void frame(float seconds) {
        audio.advance(seconds);
        engine.tick(seconds);
    }
    // The default step of an eighth is exact in binary, so the sum does not drift: half a second
    // is exactly four frames.
    void run(float seconds, float step = 0.125f) {
        for (float t = 0; t < seconds; t += step)
            frame(step);
    }
    // The cast holds only while the service is built with its default output, as it is in this
    // fixture.
    const SilentAudioOutput& output() { return static_cast<const SilentAudioOutput&>(audio.output()); }
    std::vector<std::string> playing() {
        std::vector<std::string> names;
        for (const auto& v : output().voices())
            names.push_back(v.voice.clip->name);
        return names;
    }
    AudioSource& source(std::shared_ptr<const AudioClip> c) {
        auto& s = engine.createObject("Speaker").addComponent<AudioSource>();
        s.clip = std::move(c);
        return s;
    }

    // Declared before the engine and so destroyed after it, which keeps the service alive while
    // the engine's sources are torn down.
    AudioSystem audio;
    Engine engine;
};

TEST_F(AudioSourceTest, HowLoudIsTheSourceVolumeTimesTheListenerVolume) {
    auto& s = source(clip("a", 1));
    s.setVolume(0.5f);
    s.outputGroup = "SFX";
    s.play();
    ASSERT_EQ(output().voices().size(), 1u);
    const auto& voice = output().voices().front();
    EXPECT_EQ(voice.voice.outputGroup, "SFX");
    EXPECT_FLOAT_EQ(output().effectiveVolume(voice), 0.5f);

    audio.setListenerVolume(0.5f);
    // 0.5 × 0.5. Volumes set during playback reach the voice already running, with no new play
    // call.
    EXPECT_FLOAT_EQ(output().effectiveVolume(output().voices().front()), 0.25f);
    s.setVolume(1.f);
    EXPECT_FLOAT_EQ(output().effectiveVolume(output().voices().front()), 0.5f);

    // Both volumes are held between 0 and 1, so 3 becomes 1 and -1 becomes 0.
    audio.setListenerVolume(3.f);
    s.setVolume(-1.f);
    EXPECT_EQ(audio.listenerVolume(), 1.f);
    EXPECT_EQ(s.volume(), 0.f);
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeEvenWhileTheGameIsPaused) {
    engine.time().timeScale = 0.f;
    auto& s = source(clip("a", 1));
    s.play();
    run(0.5f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.playbackPosition(), 0.5);
    EXPECT_DOUBLE_EQ(output().voices().front().playedSeconds, 0.5);
    run(0.5f);
    EXPECT_FALSE(s.isPlaying());
    // The position goes back to zero when the clip ends instead of resting at its length.
    EXPECT_DOUBLE_EQ(s.playbackPosition(), 0.0);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAroundAndCountsItsWholeTime) {
    auto& s = source(clip("music", 1));
    s.setLoop(true);
    s.play();
    run(2.25f);
    EXPECT_TRUE(s.isPlaying());
    // After 2.25 seconds of a one-second clip the position is the remainder, while the played time
    // keeps the full sum.
    EXPECT_DOUBLE_EQ(s.playbackPosition(), 0.25);
    EXPECT_DOUBLE_EQ(output().voices().front().playedSeconds, 2.25);
    s.setLoop(false);
    // Looping was switched off 0.25 into a pass, so the clip ends 0.75 later, within this second.
    run(1.f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWhilePlayRestartsTheClip) {
    auto& s = source(clip("clip", 1));
    s.play();
    run(0.5f);
    s.play();
    // The second play replaces the first voice, where a one-shot would have added another.
    EXPECT_EQ(playing(), (std::vector<std::string>{"clip"}));
    EXPECT_DOUBLE_EQ(s.playbackPosition(), 0.0);

    s.setVolume(0.8f);
    s.playOneShot(clip("hit", 0.25), 0.5f);
    s.playOneShot(clip("hit", 0.25));
    EXPECT_EQ(playing(), (std::vector<std::string>{"clip", "hit", "hit"}));
    // Source volume 0.8 times the shot's own 0.5. Voices are listed in starting order, so index 1
    // is the first hit.
    EXPECT_FLOAT_EQ(output().effectiveVolume(output().voices()[1]), 0.4f);
    EXPECT_FALSE(output().voices()[1].voice.loop);

    s.stop();
    EXPECT_TRUE(playing().empty());
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, AOneShotAloneKeepsTheSourcePlayingUntilItEnds) {
    auto& s = source(nullptr);
    // Without a clip, play starts no voice and does not fail.
    s.play();
    EXPECT_TRUE(playing().empty());
    s.playOneShot(clip("hit", 0.25));
    EXPECT_TRUE(s.isPlaying());
    run(0.25f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrRemovingTheSourceStopsItsSounds) {
    auto& disabled = source(clip("a", 1));
    auto& removed = source(clip("b", 1));
    disabled.play();
    removed.playOneShot(clip("c", 1));
    disabled.setEnabled(false);
    engine.destroy(removed.object());
    // Lets the engine finish the removal without audio time passing, so the one-second clips
    // cannot have ended by themselves.
    frame(0.f);
    EXPECT_TRUE(playing().empty());
    // A disabled source must refuse to start as well as stop what it was playing.
    disabled.play();
    EXPECT_TRUE(playing().empty());
}

// This engine has no audio service provided, so the fixture's own one is not involved.
TEST_F(AudioSourceTest, WithoutTheAudioServiceASourceStaysSilent) {
    Engine bare;
    auto& s = bare.createObject("Speaker").addComponent<AudioSource>();
    s.clip = clip("a", 1);
    s.play();
    s.playOneShot(clip("b", 1));
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, APointSoundPlaysThereFullyPlacedAndGoesWhenItsClipEnds) {
    // Game time stands still throughout, so the holder can only go away by following real time.
    engine.time().timeScale = 0.f;
    audio.setListener({{1, 2, 3.5f}});
    SceneObject& holder = PointSound::play(engine, clip("punch", 0.5), {1, 2, 3}, 0.75f);
    const Ref<SceneObject> sound = &holder;
    EXPECT_EQ(holder.transform().position(), glm::vec3(1, 2, 3));
    ASSERT_EQ(output().voices().size(), 1u);
    EXPECT_EQ(output().voices().front().voice.spatialBlend, 1.f);
    EXPECT_EQ(output().voices().front().voice.position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(output().effectiveVolume(output().voices().front()), 0.75f)
        << "within its minimum distance";
    // 0.375 seconds is inside the half-second clip; the next 0.25 brings it to 0.625, past the
    // end.
    run(0.375f);
    EXPECT_TRUE(sound);
    run(0.25f);
    EXPECT_FALSE(sound);
    EXPECT_TRUE(playing().empty());
}

// The second one-shot is made in the storage the first one left: it must still be a real
// object of the scene while it plays, and nothing that pointed at the first may see it.
TEST_F(AudioSourceTest, APointSoundInRecycledStorageIsInTheSceneWhilePlayingAndItsRefsExpireAfter) {
    SceneObject& first = PointSound::play(engine, clip("punch", 0.25), {1, 2, 3});
    // These references must turn empty when the object dies and stay empty even when a new object
    // takes the same address.
    const Ref<SceneObject> toFirst = &first;
    const Ref<AudioSource> toFirstSource = first.getComponent<AudioSource>();
    // Kept only to compare addresses; it is not followed once the object is gone.
    const SceneObject* firstAddress = &first;
    run(0.5f);
    ASSERT_FALSE(toFirst);

    SceneObject& second = PointSound::play(engine, clip("kick", 0.25), {4, 5, 6});
    EXPECT_EQ(&second, firstAddress) << "the object's storage was recycled";
    EXPECT_FALSE(toFirst);
    EXPECT_FALSE(toFirstSource);
    const Ref<SceneObject> toSecond = &second;
    frame(0.125f);
    EXPECT_EQ(engine.findByName("PointSound"), &second);
    EXPECT_EQ(playing(), std::vector<std::string>{"kick"});
    EXPECT_EQ(output().voices().front().voice.position, glm::vec3(4, 5, 6));
    run(0.375f);
    EXPECT_FALSE(toSecond);
    EXPECT_EQ(engine.findByName("PointSound"), nullptr);
    EXPECT_TRUE(playing().empty());
}

TEST_F(AudioSourceTest, APlacedSoundFollowsItsObjectAndIsHeardFromTheListenersObject) {
    auto& s = source(clip("hum", 2));
    s.spatialBlend = 1.f;
    s.minDistance = 2.f;
    s.setLoop(true);
    s.object().transform().setPosition({0, 0, 8});
    s.play();
    SceneObject& camera = engine.createObject("Camera");
    camera.addComponent<AudioListener>();
    frame(0.125f);
    // This reference stays in use while no voice is added or removed. After the one-shot below,
    // the voice is fetched again.
    const auto& voice = output().voices().front();
    EXPECT_FLOAT_EQ(output().effectiveVolume(voice), 0.25f) << "2 / 8";
    s.object().transform().setPosition({0, 0, 4});
    frame(0.125f);
    EXPECT_FLOAT_EQ(output().effectiveVolume(voice), 0.5f) << "the sound came closer";
    camera.transform().setPosition({0, 0, 3});
    frame(0.125f);
    // The distance is now 1, inside the minimum of 2, so the gain stops at full.
    EXPECT_FLOAT_EQ(output().effectiveVolume(voice), 1.f) << "and the listener too";
    camera.transform().setPosition({0, 0, 0});
    s.object().transform().setPosition({0, 0, 0});
    frame(0.125f);
    // No frame runs after this move, so the only thing that can bring the humming voice to the new
    // place is the one-shot call itself.
    s.object().transform().setPosition({0, 0, 8});
    s.playOneShot(clip("knock", 1));
    EXPECT_EQ(output().voices().front().voice.position, glm::vec3(0, 0, 8))
        << "moved along as the shot starts";
}

// With no clip there is no ending to wait for, yet the holder must not stay in the scene; two
// frames are allowed for it to go.
TEST_F(AudioSourceTest, APointSoundWithoutAClipGoesAtOnce) {
    const Ref<SceneObject> sound = &PointSound::play(engine, nullptr, {0, 0, 0});
    frame(0.125f);
    frame(0.125f);
    EXPECT_FALSE(sound);
}

} // namespace
} // namespace sky
