#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"

#include <mutex>
#include <variant>
#include <vector>

namespace sky {

/// What the frame thread tells a device's mixer.
struct AudioCommand {
    struct Start {
        VoiceId id;
        Voice voice;
    };
    struct Stop {
        VoiceId id;
    };
    struct Volume {
        VoiceId id;
        float volume;
    };
    struct Loop {
        VoiceId id;
        bool loop;
    };
    struct Place {
        VoiceId id;
        glm::vec3 position;
    };
    struct Hear {
        Listener listener;
    };
    struct Master {
        float volume;
    };
    std::variant<Start, Stop, Volume, Loop, Place, Hear, Master> what;
};

/// Hands commands from the frame thread to the device's thread, which mixes. Neither side ever
/// waits for the other: each only tries the lock, for as long as a swap of two lists takes, and
/// on finding it taken tries again on its next turn (the frame thread at its next frame, the
/// device at its next buffer), so the mixer hears of a change at most a frame or a buffer late.
class AudioCommandQueue {
  public:
    /// Frame thread: queues a command; it goes out at the next flush().
    void post(AudioCommand command) { pending_.push_back(std::move(command)); }
    /// Frame thread: hands the queued commands over, unless the device holds the lock just now.
    void flush();
    /// Device thread: carries out the commands handed over so far, in the order they were
    /// posted.
    void applyTo(AudioMixer& mixer);

  private:
    std::vector<AudioCommand> pending_; // the frame thread's own
    std::mutex mutex_;
    std::vector<AudioCommand> handedOver_; // guarded by mutex_
    std::vector<AudioCommand> taken_;      // the device thread's own
};

} // namespace sky
