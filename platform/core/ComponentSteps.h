#pragma once

#include "platform/core/Component.h"

namespace sky {

/// The one door through which the platform calls a component's steps. The frame loop, the
/// physics step and the scene loader use it; game code never does.
class ComponentSteps {
  public:
    static void prepare(Component& c) { c.onPrepare(); }
    static void create(Component& c);
    static void enable(Component& c);
    static void disable(Component& c);
    static void start(Component& c);
    static void update(Component& c) { c.onUpdate(); }
    static void fixedUpdate(Component& c) { c.onFixedUpdate(); }
    static void destroy(Component& c);
    static void contact(Component& c, const Contact& contact) { c.onContact(contact); }
    static void triggerEnter(Component& c, SceneObject& other) { c.onTriggerEnter(other); }
    static void triggerStay(Component& c, SceneObject& other) { c.onTriggerStay(other); }
    static void triggerExit(Component& c, SceneObject& other) { c.onTriggerExit(other); }

    [[nodiscard]] static bool isStarted(const Component& c) { return c.has(Component::kStarted); }
    [[nodiscard]] static bool isCreated(const Component& c) { return c.created_; }
    [[nodiscard]] static std::int64_t createdFrame(const Component& c) { return c.createdFrame_; }
};

} // namespace sky
