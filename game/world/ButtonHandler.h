#pragma once

#include "game/common/CachedComponent.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <string>

namespace sky {

/// An on-screen control: drives the virtual button or axis `Name`, or throws the hero's
/// projectile with a cool-down. Its object carries a button and a filled image, which refills
/// at 0.2 a second of game time.
class ButtonHandler : public Component {
  public:
    /// The hero, found at start by the tag "Player".
    Ref<SceneObject> _player;
    /// The hero's animator.
    Ref<Animator> anim;
    /// The virtual button or axis this control drives.
    std::string Name;

    void SetDownState();
    void SetUpState();
    void SetAxisPositiveState();
    void SetAxisNeutralState();
    void SetAxisNegativeState();
    void ThrowAttack();
    /// The end of the throw's cool-down.
    void IActiveAgain();

    static void describe(ComponentDescription<ButtonHandler>& d);

  protected:
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

  private:
    void setAxis(float value);
    void setInteractable(bool interactable);

    CachedComponent<Image> image_;
};

} // namespace sky
