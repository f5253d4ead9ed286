#include "platform/core/ComponentSteps.h"

namespace sky {

void ComponentSteps::create(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    c.onCreate();
}

void ComponentSteps::enable(Component& c) {
    if (c.enableNotified_ || c.removing_) return;
    c.enableNotified_ = true;
    c.onEnable();
}

void ComponentSteps::disable(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    c.onDisable();
}

void ComponentSteps::start(Component& c) {
    c.started_ = true;
    c.onStart();
}

void ComponentSteps::destroy(Component& c) {
    if (c.created_) c.onDestroy();
}

} // namespace sky
