/*
 * Builds a throwaway object around a placed AudioSource and destroys it from its own update once
 * nothing sounds.
 */
#include "platform/audio/PointSound.h"

#include "platform/core/Engine.h"

namespace sky {

SceneObject& PointSound::play(Engine& engine, std::shared_ptr<const AudioClip> clip, glm::vec3 position,
                              float volume) {
    SceneObject& holder = engine.createObject("PointSound");
    holder.setHidden(true);
    holder.transform().setPosition(position);
    auto& source = holder.addComponent<AudioSource>();
    source.clip = std::move(clip);
    source.spatialBlend = 1.f;
    source.setVolume(volume);
    // Clip, blend, volume and position must be set by now, because the voice is built from them
    // here.
    source.play();
    holder.addComponent<PointSound>().source_ = &source;
    return holder;
}

void PointSound::onUpdate() {
    // A source that never started, for want of a clip or an audio service, also ends here.
    if (!source_ || !source_->isPlaying()) engine().destroy(object());
}

} // namespace sky
