#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace sky {

class Renderer;
class Toggle;
struct Material;

/// The model viewer's model buttons and wireframe toggle: shows one model at a time, in its own
/// material or in wireframe, and asks the camera to frame it when the auto-frame toggle is on.
class SpawnAlien : public Component {
  public:
    Ref<Renderer> rend;
    Ref<SceneObject> current;
    std::string currentAlienName;
    /// True while models are shown in wireframe.
    bool state = false;
    Ref<Toggle> touchToggle;

    void SelectAlien(std::string name);
    void OnTogglePushed(bool WireOn);

    /// "Materials/" + the first five characters + the first run of digits + "Mat".
    [[nodiscard]] static std::string ownMaterialPath(const std::string& modelName);

    static void describe(ComponentDescription<SpawnAlien>& d);

  private:
    void showModel(const std::string& name);
    [[nodiscard]] std::shared_ptr<const Material> materialFor(bool wireframe,
                                                              const std::string& modelName) const;
    [[nodiscard]] bool autoFrameOn() const;
};

} // namespace sky
