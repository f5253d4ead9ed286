#include "game/world/BlinkingCtrl.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

namespace {
constexpr float kBlinkSeconds = 0.5f;
constexpr const char* kBlinking = "Blinking";
} // namespace

void BlinkingCtrl::onStart() {
    animator = object().getComponent<Animator>();
    startRoutine(blink());
}

void BlinkingCtrl::onDisable() {
    // Hiding the element ends the blinking for good: showing it again does not restart it.
    // Switching off only this component leaves the routine running.
    if (object().activeInHierarchy()) return;
    stopAllRoutines();
    setBlinking(false);
}

Routine BlinkingCtrl::blink() {
    for (;;) {
        const int pause = engine().random().range(from, to);
        co_await waitSeconds(static_cast<float>(pause));
        setBlinking(true);
        co_await waitSeconds(kBlinkSeconds);
        setBlinking(false);
    }
}

void BlinkingCtrl::setBlinking(bool on) {
    if (animator) animator->setBool(kBlinking, on);
}

void BlinkingCtrl::describe(ComponentDescription<BlinkingCtrl>& d) {
    d.field("from", &BlinkingCtrl::from).field("to", &BlinkingCtrl::to);
}

} // namespace sky
