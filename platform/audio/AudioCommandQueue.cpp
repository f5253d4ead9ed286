/*
 * Moves mixer commands between threads through three lists: the frame thread fills the first, the
 * locked middle one changes hands, and the device thread empties the last.
 */
#include "platform/audio/AudioCommandQueue.h"

#include <iterator>

namespace sky {

namespace {

struct Apply {
    AudioMixer& mixer;
    void operator()(AudioCommand::Start& c) const { mixer.start(c.id, std::move(c.voice)); }
    void operator()(const AudioCommand::Stop& c) const { mixer.stop(c.id); }
    void operator()(const AudioCommand::Volume& c) const { mixer.setVolume(c.id, c.volume); }
    void operator()(const AudioCommand::Loop& c) const { mixer.setLoop(c.id, c.loop); }
    void operator()(const AudioCommand::Place& c) const { mixer.setPosition(c.id, c.position); }
    void operator()(const AudioCommand::Hear& c) const { mixer.setListener(c.listener); }
    void operator()(const AudioCommand::Master& c) const { mixer.setMasterVolume(c.volume); }
};

} // namespace

void AudioCommandQueue::flush() {
    if (pending_.empty()) return;
    std::unique_lock lock(mutex_, std::try_to_lock);
    // Returning here leaves pending_ whole, so a later flush sends it in the same order.
    if (!lock.owns_lock()) return;
    // Appended, not swapped: earlier commands the device has not taken yet must stay in front.
    handedOver_.insert(handedOver_.end(), std::make_move_iterator(pending_.begin()),
                       std::make_move_iterator(pending_.end()));
    pending_.clear();
}

void AudioCommandQueue::applyTo(AudioMixer& mixer) {
    {
        std::unique_lock lock(mutex_, std::try_to_lock);
        // taken_ was cleared last time, so the swap leaves handedOver_ empty.
        if (lock.owns_lock()) taken_.swap(handedOver_);
    }
    // Runs after the lock is released, so mixer work never holds up a flush.
    for (AudioCommand& command : taken_)
        std::visit(Apply{mixer}, command.what);
    taken_.clear();
}

} // namespace sky
