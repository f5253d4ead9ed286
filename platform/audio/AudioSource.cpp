/*
 * Turns one object's sound requests into voices on the audio service's output and keeps their ids,
 * so later volume, loop, position and stop calls can reach them. The output is looked up afresh on
 * each use and may be null, in which case volume and loop are still stored for a later play.
 * Nothing reports back that a voice has ended, so stale ids can stay here for a while; outputs
 * ignore them.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

#include <algorithm>

namespace sky {

AudioOutput* AudioSource::output() const {
    AudioSystem* system = engine().service<AudioSystem>();
    return system ? &system->output() : nullptr;
}

Voice AudioSource::voiceOf(std::shared_ptr<const AudioClip> sound, float volume, bool loops) const {
    return Voice{std::move(sound),       volume,     loops, spatialBlend, minDistance, maxDistance,
                 transform().position(), outputGroup};
}

void AudioSource::onUpdate() {
    if (spatialBlend <= 0.f || (!clipVoice_ && oneShots_.empty())) return;
    if (AudioOutput* out = output()) followObject(*out);
}

void AudioSource::followObject(AudioOutput& out) {
    const glm::vec3 position = transform().position();
    if (position == placedAt_) return;
    placedAt_ = position;
    if (clipVoice_) out.setPosition(*clipVoice_, position);
    for (const OneShot& shot : oneShots_)
        out.setPosition(shot.id, position);
}

void AudioSource::setVolume(float volume) {
    volume = std::clamp(volume, 0.f, 1.f);
    // What plays already plays at this volume: a player may set it every frame.
    if (volume == volume_) return;
    volume_ = volume;
    AudioOutput* out = output();
    if (!out) return;
    if (clipVoice_) out->setVolume(*clipVoice_, volume_);
    // A one-shot keeps its own scale: at source volume 0.5 and scale 0.8 it plays at 0.4.
    for (const OneShot& shot : oneShots_)
        out->setVolume(shot.id, volume_ * shot.scale);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    AudioOutput* out = output();
    if (out && clipVoice_) out->setLoop(*clipVoice_, loop_);
}

void AudioSource::play() {
    AudioOutput* out = output();
    if (!out || !clip || !isActiveAndEnabled()) return;
    if (clipVoice_) out->stop(*clipVoice_);
    // Brings placedAt_ up to the position the new voice starts at. With placedAt_ at x = 0 and the
    // object now at x = 5, skipping this would let a move back to 0 before the next update compare
    // equal, leaving the voice at 5.
    followObject(*out);
    clipVoice_ = out->start(voiceOf(clip, volume_, loop_));
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    AudioOutput* out = output();
    if (!out || !oneShot || !isActiveAndEnabled()) return;
    // Ended one-shots stay listed until the next one starts or stop() is called; pruning here
    // keeps the list from growing with every shot.
    forgetEndedOneShots(*out);
    followObject(*out);
    const VoiceId id = out->start(voiceOf(std::move(oneShot), volume_ * volumeScale, false));
    oneShots_.push_back({id, volumeScale});
}

void AudioSource::stop() {
    AudioOutput* out = output();
    if (out) {
        if (clipVoice_) out->stop(*clipVoice_);
        for (const OneShot& shot : oneShots_)
            out->stop(shot.id);
    }
    // The ids are dropped even when there is no output to tell.
    clipVoice_.reset();
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioOutput* out = output();
    if (!out) return false;
    if (clipVoice_ && out->isPlaying(*clipVoice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [out](const OneShot& s) { return out->isPlaying(s.id); });
}

double AudioSource::playbackPosition() const {
    const AudioOutput* out = output();
    return out && clipVoice_ ? out->position(*clipVoice_) : 0.0;
}

void AudioSource::forgetEndedOneShots(const AudioOutput& out) {
    std::erase_if(oneShots_, [&out](const OneShot& s) { return !out.isPlaying(s.id); });
}

void AudioSource::describe(ComponentDescription<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop_);
    d.field("spatialBlend", &AudioSource::spatialBlend).field("minDistance", &AudioSource::minDistance);
    d.field("maxDistance", &AudioSource::maxDistance);
    d.field("outputGroup", &AudioSource::outputGroup);
}

} // namespace sky
