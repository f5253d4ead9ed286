#pragma once

#include "game/common/GameSettings.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace sky {

/// Level start in a scene with sound: applies the settings asset's time scale and frame rate,
/// creates the sound player from its packaged template where asked and the scene has none,
/// and starts the level music a second later.
class LevelInit : public Component {
  public:
    std::string LevelMusic = "Music";
    bool playMusic = true;
    bool createAudioPlayer = false;
    /// The sound player object this component created.
    Ref<SceneObject> audioplayer;
    std::shared_ptr<const GameSettings> settings;

    void PlayMusic();

    static void describe(ComponentDescription<LevelInit>& d);

  protected:
    void onCreate() override;

  private:
    void applySettings();
    void createPlayer();
};

} // namespace sky
