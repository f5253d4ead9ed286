#include "game/world/PlayerController.h"

#include "game/common/PrefKeys.h"
#include "platform//data/ComponentDescription.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace sky {

namespace {
constexpr const char* kInputMagnitude = "InputMagnitude";
/// Jet flames in particles per second: at a run, and at a walk or standing still.
constexpr float kNitroFast = 60.f;
constexpr float kNitroSlow = 20.f;
constexpr float kNitroFastAbove = 0.25f;
constexpr float kNitroResponse = 10.f;

float lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.f, 1.f);
}

} // namespace

void PlayerController::describe(ComponentDescription<PlayerController>& d) {
    d.field("fillAfter", &PlayerController::fillAfter).field("timer", &PlayerController::timer);
    d.field("imgHealthSlider", &PlayerController::imgHealthSlider);
    d.field("imgStaminaSlided", &PlayerController::imgStaminaSlided);
    d.field("Nitros", &PlayerController::Nitros).field("btnMagicAtk", &PlayerController::btnMagicAtk);
    d.field("flameThrower", &PlayerController::flameThrower);
    d.field("LHandFlame", &PlayerController::LHandFlame).field("RHandFlame", &PlayerController::RHandFlame);
    d.field("flameThrowParticles", &PlayerController::flameThrowParticles);
    d.field("flameDamage", &PlayerController::flameDamage).field("NitroSound", &PlayerController::NitroSound);
    d.operation("MagicAttack", &PlayerController::MagicAttack);
    d.operation("IActiveAgain", &PlayerController::IActiveAgain);
}

void PlayerController::onStart() {
    timer = 0.f;
    // The flame attack is earned by finishing the first level; the scene hides its button.
    const PrefStore* prefs = engine().service<PrefStore>();
    if (prefs && prefs->getInt(PrefKeys::CurrentLevel) > 1) showObject(btnMagicAtk, true);
    anim = object().getComponent<Animator>();
    vPlayer = object().getComponent<HeroController>();
}

void PlayerController::onUpdate() {
    if (Animator* animator = anim.get()) val = animator->getFloat(inputMagnitude(*animator));
    updateNitro();
    updateBars();
    refillMagicButton();
}

Animator::FloatParameter PlayerController::inputMagnitude(Animator& animator) {
    // Found again only when the hero's animator is another one.
    if (magnitudeOf_.get() != &animator) {
        magnitude_ = animator.floatParameter(kInputMagnitude);
        magnitudeOf_ = &animator;
    }
    return magnitude_;
}

void PlayerController::updateNitro() {
    const HeroController* hero = hero_.on(&object());
    const bool sprinting = hero && hero->isSprinting();
    // Only this controller shows and hides the jet: it is told when the sprint starts or ends.
    if (sprinting != nitroShown_) showNitro(sprinting);
    if (!sprinting) return;
    const float target = val > kNitroFastAbove ? kNitroFast : kNitroSlow;
    for (const Ref<ParticleSystem>& nitro : Nitros)
        if (ParticleSystem* flame = nitro.get())
            flame->emissionRate = lerp(flame->emissionRate, target, time().deltaTime * kNitroResponse);
}

void PlayerController::showNitro(bool shown) {
    nitroShown_ = shown;
    showObject(NitroSound, shown);
    for (const Ref<ParticleSystem>& nitro : Nitros)
        if (ParticleSystem* flame = nitro.get()) flame->object().setActive(shown);
}

void PlayerController::updateBars() {
    // Each reference asked once: every ask checks that its target is still there.
    const HeroController* hero = vPlayer.get();
    if (!hero) return;
    // The fixed step rather than the frame time: each frame closes the same share of the gap.
    const float step = time().fixedDeltaTime;
    if (Image* bar = imgHealthSlider.get()) {
        const float health = hero->currentHealth / static_cast<float>(hero->maxHealth);
        bar->setFillAmount(lerp(bar->fillAmount(), health, step));
    }
    if (Image* bar = imgStaminaSlided.get()) {
        const float stamina = hero->currentStamina / hero->maxStamina;
        bar->setFillAmount(lerp(bar->fillAmount(), stamina, step));
    }
}

void PlayerController::refillMagicButton() {
    Image* image = magicButtonImage();
    if (!image || image->fillAmount() >= 1.f) return;
    image->setFillAmount(timer / fillAfter);
    timer += time().deltaTime;
}

Image* PlayerController::magicButtonImage() {
    return magicButtonImage_.on(btnMagicAtk.get());
}

void PlayerController::setMagicButtonInteractable(bool interactable) {
    if (Button* button = btnMagicAtk ? btnMagicAtk->getComponent<Button>() : nullptr)
        button->interactable = interactable;
}

void PlayerController::MagicAttack() {
    setMagicButtonInteractable(false);
    if (Image* image = magicButtonImage()) image->setFillAmount(0.f);
    timer = 0.f;
    schedule("IActiveAgain", fillAfter);
    startRoutine(IMagicAttack());
}

void PlayerController::IActiveAgain() {
    setMagicButtonInteractable(true);
}

Routine PlayerController::IMagicAttack() {
    // In real time: the attack plays out whole even while the game is paused.
    co_await waitRealSeconds(0.5f);
    showObject(LHandFlame, true);
    showObject(RHandFlame, true);
    co_await waitRealSeconds(0.4f);
    showObject(flameThrower, true);
    co_await waitRealSeconds(1.8f);
    if (flameThrowParticles) flameThrowParticles->stop();
    if (flameDamage) flameDamage->setEnabled(false);
    co_await waitRealSeconds(2.f);
    showObject(flameThrower, false);
    showObject(LHandFlame, false);
    showObject(RHandFlame, false);
    if (flameDamage) flameDamage->setEnabled(true);
}

} // namespace sky
