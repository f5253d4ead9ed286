#include "game/world/ContainerWiddth.h"

#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

namespace {
constexpr float kDelaySeconds = 1.f;
constexpr float kMargin = 200.f;
} // namespace

void ContainerWiddth::onStart() {
    rect = object().getComponent<RectSize>();
    startRoutine(Wait());
}

void ContainerWiddth::onDisable() {
    // Hiding the container before the resize cancels it; showing it again does not restart it.
    if (!object().activeInHierarchy()) stopAllRoutines();
}

Routine ContainerWiddth::Wait() {
    co_await waitSeconds(kDelaySeconds);
    if (!Child || !rect) co_return;
    rect->sizeDelta = {Child->width() + kMargin, rect->height()};
}

void ContainerWiddth::describe(ComponentDescription<ContainerWiddth>& d) {
    d.field("Child", &ContainerWiddth::Child);
}

} // namespace sky
