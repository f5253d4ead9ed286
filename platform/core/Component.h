#pragma once

#include "platform/core/Contact.h"
#include "platform/core/PooledStorage.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

namespace sky {

class Component;
class Engine;
class SceneObject;
template <std::uint8_t HasSteps, bool Component::*Listed> class RunList;
class Transform;
struct Time;

/// Behaviour attached to a scene object. The frame loop calls the steps a subclass overrides:
/// preparation (once, when its object joins a live scene, active or not), creation (once, when
/// its object is first active), enable and disable, start (once, the
/// frame after creation, before that frame's updates; again after Engine::reuse of a kept
/// object), update every frame, the fixed step, contacts and trigger volumes, and destroy (when
/// the object is removed).
class Component : public PooledStorage {
  public:
    Component();
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] SceneObject& object() const { return *object_; }
    [[nodiscard]] Transform& transform() const { return *transform_; }
    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] const Time& time() const { return *time_; }

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy. Defined with SceneObject, for the frame
    /// loop asks it of every component every frame.
    [[nodiscard]] inline bool isActiveAndEnabled() const;

    /// Runs the routine up to its first wait now; this component owns it from then on.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    /// Calls the operation registered under this name after a delay of game time.
    void schedule(std::string_view operation, float delaySeconds);
    /// As schedule(), then again every interval seconds.
    void scheduleRepeating(std::string_view operation, float delaySeconds, float intervalSeconds);
    void cancelScheduled(std::string_view operation);
    void cancelAllScheduled();

    [[nodiscard]] const LifeToken& lifeToken() const { return token_; }
    [[nodiscard]] bool isBeingRemoved() const { return removing_; }

  protected:
    /// Once, when its object joins a live scene, active or not, before any other step: room for
    /// what play will need is taken here, so that the first time a hidden effect shows, in the
    /// middle of a fight, asks the heap for nothing.
    virtual void onPrepare() {}
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The frame loop calls these two every frame or step; when a class does not override them,
    // the first call tells it so (and the frame loop's lists that it may leave them), and it is
    // not called again.
    virtual void onUpdate();
    virtual void onFixedUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onContact(const Contact&) {}
    virtual void onTriggerEnter(SceneObject&) {}
    virtual void onTriggerStay(SceneObject&) {}
    virtual void onTriggerExit(SceneObject&) {}

  private:
    friend class SceneObject;
    friend class Engine;
    friend class ComponentSteps;
    template <std::uint8_t HasSteps, bool Component::*Listed> friend class RunList;

    /// What the frame loop asks of a component before each call, in one byte so that it asks
    /// once: whether its class has updates or fixed steps (until its first call shows it has
    /// not), whether it has started, and whether it is enabled on an active object (the enable
    /// and disable steps keep that bit).
    enum : std::uint8_t { kUpdates = 1, kFixedSteps = 2, kStarted = 4, kEnabledAndActive = 8 };
    [[nodiscard]] bool has(std::uint8_t step) const { return (steps_ & step) != 0; }
    void set(std::uint8_t step, bool on) { steps_ = on ? steps_ | step : steps_ & ~step; }

    SceneObject* object_ = nullptr;
    // The object's, kept beside it when attached: components ask for these many times a frame.
    Transform* transform_ = nullptr;
    Engine* engine_ = nullptr;
    const Time* time_ = nullptr;
    LifeToken token_;
    std::int64_t createdFrame_ = 0;
    std::uint64_t creationNumber_ = 0;
    std::uint8_t steps_ = kUpdates | kFixedSteps;
    bool enabled_ = true;
    bool created_ = false;
    bool waitingForStart_ = false;
    bool inUpdateList_ = false;
    bool inFixedStepList_ = false;
    bool removing_ = false;
};

} // namespace sky
