#pragma once

#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace sky {

class AudioPlayer;
class SceneObject;

/// The static access point to the scene's sound player, so no caller needs a reference to it.
/// Every call does nothing while no player is registered (or the registered one is gone).
class GlobalAudioPlayer {
  public:
    GlobalAudioPlayer() = delete;

    /// The last player created; never cleared, it tests as absent once its object is removed.
    static Ref<AudioPlayer> audioPlayer;

    /// An empty name does nothing.
    static void PlaySFX(const std::string& sfxName);
    static void PlaySFXAtPosition(const std::string& sfxName, glm::vec3 position);
    static void PlaySFXAtPosition(const std::string& sfxName, glm::vec3 position, SceneObject* parent);
    /// An empty name is passed on.
    static void PlayMusic(const std::string& musicName);
};

} // namespace sky
