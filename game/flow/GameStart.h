#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/image/Picture.h"

#include <memory>

namespace sky {

/// The main menu: play, the store pages, the sound toggle and the two-step exit dialog that
/// the back key opens.
class GameStart : public Component {
  public:
    Ref<SceneObject> RateWind;
    Ref<SceneObject> ExitWind;
    Ref<SceneObject> VolumeButton;
    std::shared_ptr<const Picture> VolumeOn;
    std::shared_ptr<const Picture> VolumeOff;
    bool VolumeTrig = true;

    void PlayLevel();
    void Rate();
    void More();
    void Exit();
    void RateLater();
    void RateNow();
    void ExitNow();
    void ExitLater();
    void Volume_Button();
    void PlaySound();

    static void describe(ComponentDescription<GameStart>& d);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    void showVolumePicture(const std::shared_ptr<const Picture>& picture);
};

} // namespace sky
