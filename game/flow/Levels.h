#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <vector>

namespace sky {

class LevelManger;

/// One level's icon in the level grid. Its level number is its object's name. When it starts it
/// shows the shared progress: locked, or open with its stars or the current-level marker.
/// The template's designed state is the locked look; the icon only switches towards the open one.
class Levels : public Component {
  public:
    bool Unlock = false;
    Ref<Button> btn;
    Ref<Text> LevelNo;
    std::vector<Ref<SceneObject>> Stars;
    Ref<SceneObject> CurrentLevel;
    Ref<SceneObject> LockIcon;

    void InitializeLevel();
    /// As InitializeLevel, and shows the level's own picture on the button.
    void InitializeIcons();
    /// Starts this icon's level through the loading scene.
    void Play();

    static void describe(ComponentDescription<Levels>& d);

  protected:
    void onStart() override;

  private:
    /// 0 when the name is not a number.
    [[nodiscard]] int levelNumber() const;
    void showProgress(const LevelManger& manager, int level);
};

} // namespace sky
