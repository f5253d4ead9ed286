#pragma once

#include "game/common/CachedComponent.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/kits/HeroController.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

#include <optional>
#include <vector>

namespace sky {

/// The game's layer on the hero: health and stamina bars, jet flames and sound while
/// sprinting, and the flame attack with its cool-down button.
class PlayerController : public Component {
  public:
    /// Cool-down of the flame attack, in seconds of game time.
    float fillAfter = 10.f;
    /// Seconds of game time since the last flame attack; drives the button's refill.
    float timer = 0.f;
    Ref<Image> imgHealthSlider;
    Ref<Image> imgStaminaSlided;
    std::vector<Ref<ParticleSystem>> Nitros;
    /// Carries a button and a filled image.
    Ref<SceneObject> btnMagicAtk;
    Ref<SceneObject> flameThrower;
    Ref<SceneObject> LHandFlame;
    Ref<SceneObject> RHandFlame;
    Ref<ParticleSystem> flameThrowParticles;
    Ref<Collider> flameDamage;
    /// Active only while sprinting.
    Ref<SceneObject> NitroSound;
    /// Found at start on the hero.
    Ref<Animator> anim;
    /// The last "InputMagnitude" read from the animator.
    float val = 0.f;
    /// Found at start on the hero.
    Ref<HeroController> vPlayer;

    /// The flame attack button's handler.
    void MagicAttack();
    /// The end of the flame attack's cool-down.
    void IActiveAgain();
    Routine IMagicAttack();

    static void describe(ComponentDescription<PlayerController>& d);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    [[nodiscard]] Animator::FloatParameter inputMagnitude(Animator& animator);
    void updateNitro();
    void showNitro(bool shown);
    void updateBars();
    void refillMagicButton();
    [[nodiscard]] Image* magicButtonImage();
    void setMagicButtonInteractable(bool interactable);

    CachedComponent<HeroController> hero_;
    CachedComponent<Image> magicButtonImage_;
    Ref<Animator> magnitudeOf_;
    Animator::FloatParameter magnitude_;
    /// Whether the jet was last shown; none before the first frame, which shows or hides it
    /// either way.
    std::optional<bool> nitroShown_;
};

} // namespace sky
