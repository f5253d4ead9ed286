#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <memory>

namespace sky {

class Engine;
class SceneObject;

/// A one-shot sound at a point in the world: a short-lived object of its own with a fully
/// placed source, which removes itself once the clip has ended (in real time, like the sound).
class PointSound : public Component {
  public:
    /// Starts the clip at the position and returns the object that carries it.
    static SceneObject& play(Engine& engine, std::shared_ptr<const AudioClip> clip, glm::vec3 position,
                             float volume = 1.f);

  protected:
    void onUpdate() override;

  private:
    Ref<AudioSource> source_;
};

} // namespace sky
