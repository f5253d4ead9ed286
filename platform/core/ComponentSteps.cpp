#include "platform/core/ComponentSteps.h"

#include "platform/core/Engine.h"

namespace sky {

void ComponentSteps::create(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    c.onCreate();
}

void ComponentSteps::enable(Component& c) {
    if (c.has(Component::kEnabledAndActive) || c.removing_) return;
    c.set(Component::kEnabledAndActive, true);
    // Only an enabled component of an active object can start, so this is where it joins the
    // queue of starts to come.
    if (!c.has(Component::kStarted) && !c.waitingForStart_) {
        c.waitingForStart_ = true;
        c.engine().startQueue_.push_back(&c);
    }
    c.engine().joinRunLists(c);
    c.onEnable();
}

void ComponentSteps::disable(Component& c) {
    if (!c.has(Component::kEnabledAndActive)) return;
    c.set(Component::kEnabledAndActive, false);
    c.engine().runListsMayShrink();
    c.onDisable();
}

void ComponentSteps::start(Component& c) {
    c.set(Component::kStarted, true);
    c.onStart();
}

void ComponentSteps::destroy(Component& c) {
    if (c.created_) c.onDestroy();
}

} // namespace sky
