/*
 * Holds the shared behaviour of components: default updates that switch themselves off, the
 * enabled flag, and the handing of routines and timed operations to the engine under this
 * component's name. Apart from the two default updates, these methods expect an attached
 * component.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sky {

Component::Component() : token_(makeLifeToken('c')) {}

// An override must not call this: it clears the component's own bit, so steps_ of 3 (both kinds)
// becomes 2 and updates cease.
void Component::onUpdate() {
    steps_ &= ~kUpdates;
    if (engine_) engine_->updateListMayShrink();
}

void Component::onFixedUpdate() {
    steps_ &= ~kFixedSteps;
    if (engine_) engine_->fixedStepListMayShrink();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation, or on an inactive object, only the flag changes and no enable or disable
    // step runs.
    if (!created_ || !object_->isLive() || !object_->activeInHierarchy()) return;
    if (enabled)
        ComponentSteps::enable(*this);
    else
        ComponentSteps::disable(*this);
}

void Component::startRoutine(Routine routine) {
    // Asks about the object, not enabled_, so a disabled component on an active object can still
    // start a routine.
    if (removing_ || !object_->isLive() || !object_->activeInHierarchy()) {
        log().warning("Timed routine not started: '" + object_->name() + "' is inactive");
        return;
    }
    engine().routines().start(std::move(routine), *this);
}

void Component::stopAllRoutines() {
    engine().routines().stopAll(*this);
}

void Component::schedule(std::string_view operation, float delaySeconds) {
    if (removing_) return;
    // An interval of 0 stands for a single call.
    engine().schedule().add(*this, operation, delaySeconds, 0.f);
}

void Component::scheduleRepeating(std::string_view operation, float delaySeconds, float intervalSeconds) {
    if (removing_) return;
    engine().schedule().add(*this, operation, delaySeconds, intervalSeconds);
}

void Component::cancelScheduled(std::string_view operation) {
    engine().schedule().cancel(*this, operation);
}
void Component::cancelAllScheduled() {
    engine().schedule().cancelAll(*this);
}

} // namespace sky
