#pragma once

#include "game/common/AudioItem.h"
#include "game/common/GameSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace sky {

/// The scene's sound player: plays the named sounds of its list as interface one-shots on its
/// own source, as positional sounds on short-lived objects, and as looping music.
class AudioPlayer : public Component {
  public:
    std::vector<AudioItem> AudioList;
    Ref<AudioSource> source;
    float musicVolume = 1.f;
    float sfxVolume = 1.f;
    std::shared_ptr<const GameSettings> settings;
    /// The last "Music" object created.
    Ref<SceneObject> music;

    /// Every entry of that name as a one-shot on the player's source.
    void playSFX(const std::string& name);
    /// Every entry of that name on a new object under parent, unless an entry's repeat gate
    /// is still closed, which ends the whole call.
    void playSFXAtPosition(const std::string& name, glm::vec3 worldPosition, SceneObject* parent);
    /// As above, under the top of the player's own hierarchy.
    void playSFXAtPosition(const std::string& name, glm::vec3 worldPosition);
    /// A new looping "Music" object playing the entry of that name (silent when none matches).
    void playMusic(const std::string& name);

    static void describe(ComponentDescription<AudioPlayer>& d);

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    /// A clip picked at random from the entry; null (logged) when it has none.
    [[nodiscard]] std::shared_ptr<const AudioClip> pickClip(const AudioItem& item);
    void startPositional(const AudioItem& item, std::shared_ptr<const AudioClip> clip,
                         glm::vec3 worldPosition, SceneObject* parent);
};

} // namespace sky
