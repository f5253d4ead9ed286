/*
 * Checks the mixer's arithmetic without a sound device: gain by distance and side, resampling,
 * clipping, and the queue that carries changes to it. The helpers make constant clips and placed
 * voices, so each expected sample or gain can be worked out by hand. In the queue tests a change
 * is posted, then flushed, then applied, and only after all three does the mixer show it.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioCommandQueue.h"

#include <glm/gtx/io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace sky {
namespace {

/// A clip holding one value throughout: its mix is that value times the gain.
std::shared_ptr<const AudioClip> steady(float value, int frames, int rate = 24000) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->samples.assign(static_cast<std::size_t>(frames), static_cast<std::int16_t>(value * 32768.f));
    return clip;
}

Voice of(std::shared_ptr<const AudioClip> clip) {
    Voice v;
    v.clip = std::move(clip);
    return v;
}

// Carries no clip, as the gain functions are asked only about position and volume here.
Voice placed(glm::vec3 at, float blend = 1.f) {
    Voice v;
    v.spatialBlend = blend;
    v.minDistance = 4.f;
    v.maxDistance = 20.f;
    v.position = at;
    return v;
}

TEST(AudioMixerGains, APlacedSoundFallsOffAsTheInverseOfItsDistanceBetweenItsMinimumAndMaximum) {
    const struct {
        float distance;
        // The gain is the minimum distance over the distance, which is first held between 4 and
        // 20: 8 gives 4 / 8 = 0.5, and 400 counts as 20 and gives 0.2.
        float gain;
    } cases[] = {{0, 1}, {2, 1}, {4, 1}, {8, 0.5f}, {16, 0.25f}, {20, 0.2f}, {400, 0.2f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AudioMixer::loudness(placed({0, 0, c.distance}), {}, 1.f), c.gain) << c.distance;
    // Blend mixes the flat gain of 1 with the placed gain of 0.5 in equal parts.
    EXPECT_FLOAT_EQ(AudioMixer::loudness(placed({0, 0, 8}, 0.5f), {}, 1.f), 0.75f) << "half placed";
    EXPECT_FLOAT_EQ(AudioMixer::loudness(placed({0, 0, 8}, 0.f), {}, 0.5f), 0.5f)
        << "flat, at half the master";
}

TEST(AudioMixerGains, ASoundToTheListenersSideLeansToThatEar) {
    const Voice right = placed({4, 0, 0});
    // The left ear is x and the right is y. The sound sits exactly at its minimum distance, so
    // only its direction affects the result.
    EXPECT_EQ(AudioMixer::gains(right, {}, 1.f), glm::vec2(0.f, 1.f));
    const Listener turned{{0, 0, 0}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))};
    EXPECT_NEAR(AudioMixer::gains(right, turned, 1.f).x, 1.f, 1e-6f) << "turned round, it is on the left";
    EXPECT_EQ(AudioMixer::gains(placed({0, 0, 4}), {}, 1.f), glm::vec2(1.f, 1.f)) << "ahead: both ears";
}

TEST(AudioMixerMix, VoicesAreResampledMixedAtTheirGainAndEndWithTheirClip) {
    AudioMixer mixer;
    Voice a = of(steady(0.5f, 240)); // 10 ms at 24 kHz: 480 frames at 48 kHz
    a.volume = 0.5f;
    mixer.start(1, a);
    std::vector<float> out(2 * 1000);
    mixer.mix(out, 2, 48000);
    EXPECT_NEAR(out[0], 0.25f, 1e-4f);
    // Samples are interleaved: this is the right channel of frame 400, still inside the clip's
    // 480, while frame 600 below is past them.
    EXPECT_NEAR(out[2 * 400 + 1], 0.25f, 1e-4f);
    EXPECT_EQ(out[2 * 600], 0.f) << "after the clip's end";
    EXPECT_FALSE(mixer.isPlaying(1));

    Voice loud = of(steady(0.75f, 48000, 48000));
    loud.loop = true;
    mixer.start(2, loud);
    mixer.start(3, loud);
    std::vector<float> mono(100);
    mixer.mix(mono, 1, 48000);
    // The two add up to 1.5 before the limit.
    EXPECT_EQ(*std::max_element(mono.begin(), mono.end()), 1.f) << "two loud voices are held at full scale";
    mixer.setMasterVolume(0.f);
    mixer.mix(mono, 1, 48000);
    // The buffer still held full-scale samples from the mix before, so this also shows that a mix
    // overwrites its output instead of adding to it.
    EXPECT_EQ(*std::max_element(mono.begin(), mono.end()), 0.f);
    EXPECT_TRUE(mixer.isPlaying(2) && mixer.isPlaying(3)) << "silent is not stopped";
}

TEST(AudioCommands, TheMixerHearsOfChangesOnlyOnceHandedOverAndInTheirOrder) {
    AudioMixer mixer;
    AudioCommandQueue queue;
    queue.post({AudioCommand::Start{1, of(steady(0.5f, 24000))}});
    queue.post({AudioCommand::Start{2, of(steady(0.5f, 24000))}});
    queue.applyTo(mixer);
    EXPECT_EQ(mixer.voiceCount(), 0u) << "not flushed yet";
    queue.flush();
    queue.post({AudioCommand::Stop{1}});
    // Hands over only the two starts. The stop was posted after the flush, so voice 1 must still
    // play.
    queue.applyTo(mixer);
    EXPECT_TRUE(mixer.isPlaying(1) && mixer.isPlaying(2));
    queue.post({AudioCommand::Volume{2, 0.f}});
    queue.flush();
    queue.applyTo(mixer);
    EXPECT_FALSE(mixer.isPlaying(1));
    std::vector<float> out(20);
    mixer.mix(out, 2, 48000);
    // Silence needs both changes: voice 1 stopped and voice 2 at zero volume. Either one lost
    // would leave sound here.
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.f);
}

} // namespace
} // namespace sky
