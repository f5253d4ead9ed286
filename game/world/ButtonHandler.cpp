/*
 * Passes presses and axis values from an on-screen control to the engine's virtual input under the
 * control's Name, and runs the throw with its cool-down. A throw starts the hero's shooting
 * routine, blocks the button and empties the image; onUpdate then refills the image while a
 * scheduled call to IActiveAgain unblocks the button.
 */
#include "game/world/ButtonHandler.h"

#include "game/world/Shoot.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"

namespace sky {

namespace {
/// Fill gained per second of game time: the throw's five-second cool-down.
constexpr float kRefillPerSecond = 0.2f;
// Must agree with the refill rate: 5 s at 0.2 a second takes the fill from 0 to 1 just as the
// button returns.
constexpr float kThrowCooldown = 5.f;
} // namespace

void ButtonHandler::describe(ComponentDescription<ButtonHandler>& d) {
    d.field("Name", &ButtonHandler::Name);
    d.operation("SetDownState", &ButtonHandler::SetDownState)
        .operation("SetUpState", &ButtonHandler::SetUpState);
    d.operation("SetAxisPositiveState", &ButtonHandler::SetAxisPositiveState);
    d.operation("SetAxisNeutralState", &ButtonHandler::SetAxisNeutralState);
    d.operation("SetAxisNegativeState", &ButtonHandler::SetAxisNegativeState);
    d.operation("ThrowAttack", &ButtonHandler::ThrowAttack)
        .operation("IActiveAgain", &ButtonHandler::IActiveAgain);
}

// The hero is looked up once; if nothing carries the tag at this point, a throw only runs the
// cool-down.
void ButtonHandler::onStart() {
    _player = engine().findWithTag("Player");
    anim = _player ? _player->getComponent<Animator>() : nullptr;
}

void ButtonHandler::onUpdate() {
    Image* image = image_.on(&object());
    if (image && image->fillAmount() < 1.f)
        image->setFillAmount(image->fillAmount() + time().deltaTime * kRefillPerSecond);
}

void ButtonHandler::onDisable() {
    // A throw under way belongs to the control: hiding the control calls it off.
    if (!object().activeInHierarchy()) stopAllRoutines();
}

void ButtonHandler::SetDownState() {
    if (auto* input = engine().service<VirtualInput>()) input->pressButton(Name);
}

void ButtonHandler::SetUpState() {
    if (auto* input = engine().service<VirtualInput>()) input->releaseButton(Name);
}

void ButtonHandler::SetAxisPositiveState() {
    setAxis(1.f);
}

void ButtonHandler::SetAxisNeutralState() {
    setAxis(0.f);
}

void ButtonHandler::SetAxisNegativeState() {
    setAxis(-1.f);
}

void ButtonHandler::setAxis(float value) {
    if (auto* input = engine().service<VirtualInput>()) input->setAxis(Name, value);
}

void ButtonHandler::ThrowAttack() {
    if (anim) anim->play("Throw");
    // The routine is started on this component, not on Shoot, so that stopAllRoutines in onDisable
    // can end it.
    if (Shoot* shoot = _player ? _player->getComponent<Shoot>() : nullptr) startRoutine(shoot->ShootObject());
    setInteractable(false);
    if (Image* image = image_.on(&object())) image->setFillAmount(0.f);
    // The string matches the operation name registered in describe.
    schedule("IActiveAgain", kThrowCooldown);
}

void ButtonHandler::IActiveAgain() {
    setInteractable(true);
}

void ButtonHandler::setInteractable(bool interactable) {
    if (Button* button = object().getComponent<Button>()) button->interactable = interactable;
}

} // namespace sky
