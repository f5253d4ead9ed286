/*
 * Mixes the playing voices into one interleaved float buffer. Starting a voice adds it to a list,
 * and the setters change it there by id. Each mix resamples the voices into separate left and
 * right sums, weighted by volume, distance and direction, then clamps and interleaves them. A
 * voice leaves the list when it is stopped or its clip runs out without looping.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

// Falls off as the inverse of distance: with a minDistance of 1, a sound 4 away plays at 0.25.
// Past maxDistance the level holds steady rather than reaching zero. Raising farthest to at least
// nearest keeps the clamp's bounds in order.
float attenuation(const Voice& voice, float distance) {
    const float nearest = std::max(voice.minDistance, 1e-3f);
    const float farthest = std::max(voice.maxDistance, nearest);
    return nearest / std::clamp(distance, nearest, farthest);
}

// A mono clip has its one channel read for both ears.
float sampleAt(const AudioClip::Samples& samples, std::size_t channels, std::size_t frame, int channel) {
    const auto index =
        frame * channels + std::min<std::size_t>(static_cast<std::size_t>(channel), channels - 1);
    return static_cast<float>(samples[index]) / 32768.f;
}

} // namespace

glm::vec2 AudioMixer::gains(const Voice& voice, const Listener& listener, float master) {
    const float blend = std::clamp(voice.spatialBlend, 0.f, 1.f);
    const float flat = std::max(voice.volume, 0.f) * std::max(master, 0.f);
    if (blend <= 0.f) return glm::vec2(flat);
    const glm::vec3 offset = voice.position - listener.position;
    const float distance = glm::length(offset);
    // Side runs from -1 at full left to 1 at full right, where the left ear gets 0 and the right
    // 1. A sound on top of the listener has no direction, so it counts as centred and the division
    // by zero is avoided.
    const float side =
        distance > 1e-4f ? glm::dot(offset / distance, listener.rotation * glm::vec3(1, 0, 0)) : 0.f;
    // The far ear hears less as the sound moves to the other side; the near ear all of it.
    const glm::vec2 placed =
        glm::vec2(std::min(1.f, 1.f - side), std::min(1.f, 1.f + side)) * attenuation(voice, distance);
    // A blend of 0.5 gives each ear half the flat level and half the placed one.
    return flat * (glm::vec2(1.f - blend) + placed * blend);
}

float AudioMixer::loudness(const Voice& voice, const Listener& listener, float master) {
    const glm::vec2 g = gains(voice, listener, master);
    return std::max(g.x, g.y);
}

void AudioMixer::start(VoiceId id, Voice voice) {
    // Render relies on this: with no frames the loop's fmod would divide by zero, and with no rate
    // the cursor would never advance.
    if (!voice.clip || voice.clip->frameCount() == 0 || voice.clip->sampleRate <= 0) return;
    voices_.push_back({id, std::move(voice), 0.0});
}

void AudioMixer::stop(VoiceId id) {
    std::erase_if(voices_, [id](const Playing& p) { return p.id == id; });
}

// The pointer holds only until voices_ next changes.
AudioMixer::Playing* AudioMixer::find(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Playing& p) { return p.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

bool AudioMixer::isPlaying(VoiceId id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Playing& p) { return p.id == id; });
}

void AudioMixer::setVolume(VoiceId id, float volume) {
    if (Playing* p = find(id)) p->voice.volume = volume;
}

void AudioMixer::setLoop(VoiceId id, bool loop) {
    if (Playing* p = find(id)) p->voice.loop = loop;
}

void AudioMixer::setPosition(VoiceId id, glm::vec3 position) {
    if (Playing* p = find(id)) p->voice.position = position;
}

// Adds the voice to both sums and returns false once it has finished, which tells mix to drop it.
bool AudioMixer::render(Playing& playing, std::span<float> left, std::span<float> right,
                        int sampleRate) const {
    const AudioClip& clip = *playing.voice.clip;
    const AudioClip::Samples& samples = clip.pcm();
    const auto channels = static_cast<std::size_t>(clip.channels);
    const auto frames = clip.frameCount();
    // A 22050 Hz clip on a 44100 Hz output steps half a frame at a time.
    const double step = static_cast<double>(clip.sampleRate) / static_cast<double>(sampleRate);
    const glm::vec2 gain = gains(playing.voice, listener_, master_);
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (playing.cursor >= static_cast<double>(frames)) {
            if (!playing.voice.loop) return false;
            // Keeps the fraction past the end, so a loop stays in time.
            playing.cursor = std::fmod(playing.cursor, static_cast<double>(frames));
        }
        const auto at = static_cast<std::size_t>(playing.cursor);
        // The last frame blends into the first when looping, and otherwise into itself, so no read
        // passes the end.
        const auto next = at + 1 < frames ? at + 1 : (playing.voice.loop ? 0 : at);
        const auto share = static_cast<float>(playing.cursor - static_cast<double>(at));
        for (int channel = 0; channel < 2; ++channel) {
            const float a = sampleAt(samples, channels, at, channel);
            const float b = sampleAt(samples, channels, next, channel);
            (channel == 0 ? left : right)[i] += (a + (b - a) * share) * gain[channel];
        }
        playing.cursor += step;
    }
    return playing.cursor < static_cast<double>(frames) || playing.voice.loop;
}

void AudioMixer::mix(std::span<float> out, int channels, int sampleRate) {
    std::fill(out.begin(), out.end(), 0.f);
    if (channels <= 0 || sampleRate <= 0) return;
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    left_.assign(frames, 0.f);
    right_.assign(frames, 0.f);
    std::erase_if(voices_, [&](Playing& p) { return !render(p, left_, right_, sampleRate); });
    for (std::size_t i = 0; i < frames; ++i) {
        // Clamped only after all voices are summed, so loud ones can still cancel each other.
        const float l = std::clamp(left_[i], -1.f, 1.f), r = std::clamp(right_[i], -1.f, 1.f);
        float* frame = out.data() + i * static_cast<std::size_t>(channels);
        if (channels == 1) {
            frame[0] = (l + r) * 0.5f;
            continue;
        }
        // Channels beyond the first two keep the silence filled in above.
        frame[0] = l;
        frame[1] = r;
    }
}

} // namespace sky
