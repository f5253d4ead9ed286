/*
 * Keeps voices by bookkeeping alone: start() appends a state, advance() moves the clocks and
 * erases what has ended, and the setters edit the stored voice. Being in the list is what playing
 * means, so an ended or unknown id finds nothing and the call has no effect.
 */
#include "platform/audio/SilentAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sky {

VoiceId SilentAudioOutput::start(Voice voice) {
    const VoiceId id = nextId_++;
    // Read before the move below empties voice; without a clip the length is 0 and the voice ends
    // at the next advance.
    const double length = voice.clip ? voice.clip->lengthSeconds() : 0.0;
    voices_.push_back({id, std::move(voice), 0.0, 0.0, length});
    return id;
}

void SilentAudioOutput::stop(VoiceId id) {
    std::erase_if(voices_, [id](const VoiceState& state) { return state.id == id; });
}

void SilentAudioOutput::setVolume(VoiceId id, float volume) {
    if (VoiceState* state = find(id)) state->voice.volume = volume;
}

void SilentAudioOutput::setLoop(VoiceId id, bool loop) {
    if (VoiceState* state = find(id)) state->voice.loop = loop;
}

void SilentAudioOutput::setPosition(VoiceId id, glm::vec3 position) {
    if (VoiceState* state = find(id)) state->voice.position = position;
}

bool SilentAudioOutput::play(VoiceState& state, double seconds) {
    const double length = state.length;
    // Ends a looping voice too, since fmod by 0 would give NaN.
    if (length <= 0.0) return false;
    state.playedSeconds += seconds;
    state.position += seconds;
    if (state.position < length) return true;
    if (!state.voice.loop) return false;
    // Keeps the overshoot, even across several loops: a 2 s clip at 1.5 s advanced by 5 s reaches
    // 6.5 and wraps to 0.5.
    state.position = std::fmod(state.position, length);
    return true;
}

void SilentAudioOutput::advance(double realSeconds) {
    std::erase_if(voices_, [realSeconds](VoiceState& state) { return !play(state, realSeconds); });
}

double SilentAudioOutput::position(VoiceId id) const {
    const VoiceState* state = find(id);
    return state ? state->position : 0.0;
}

const SilentAudioOutput::VoiceState* SilentAudioOutput::find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const VoiceState& s) { return s.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

SilentAudioOutput::VoiceState* SilentAudioOutput::find(VoiceId id) {
    return const_cast<VoiceState*>(std::as_const(*this).find(id));
}

} // namespace sky
