#pragma once

#include "platform/core/ObjectTemplate.h"
#include "platform/core/OperationSchedule.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/RunList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSource.h"
#include "platform/core/Time.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace sky {

/// The frame loop and the loaded scene. tick() runs one frame: clocks, fixed steps, starts,
/// updates, routines and scheduled operations, then removals and the requested scene load.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void tick(float realSeconds);
    /// Counts the engines made in this process so far; the latest one's number. Static values
    /// of the game that belong to one run (PerEngine) start afresh when it changes.
    [[nodiscard]] static std::uint64_t runNumber() { return enginesMade_.load(); }

    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] RoutineScheduler& routines() { return routines_; }
    [[nodiscard]] OperationSchedule& schedule() { return schedule_; }

    // Scenes -------------------------------------------------------------------------------
    void setSceneSource(SceneSource* source) { sceneSource_ = source; }
    /// Requests a load at the end of this frame; the last request of a frame wins.
    void loadScene(std::string_view name);
    void loadScene(int position);
    void reloadActiveScene() { loadScene(activeScene_); }
    /// Loads at once (the host's first scene, tests). False when it could not be loaded.
    bool loadSceneNow(const std::string& name);
    [[nodiscard]] const std::string& activeScene() const { return activeScene_; }
    [[nodiscard]] int activeScenePosition() const;
    [[nodiscard]] const ChildList& roots() const { return roots_; }

    // Objects ------------------------------------------------------------------------------
    /// A new live object at the top level (or under parent), active, with no components yet.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// A copy of the template named after it with "(Clone)"; its creation steps run at once.
    SceneObject* instantiate(const ObjectTemplate& objectTemplate);
    SceneObject* instantiate(const ObjectTemplate& objectTemplate, glm::vec3 position, glm::quat rotation);
    /// Makes a built tree live under parent (or at the top level), running its creation steps.
    SceneObject& adopt(std::unique_ptr<SceneObject> object, SceneObject* parent = nullptr);
    /// Removes the object (and its children) at the end of this frame.
    void destroy(SceneObject& object);
    /// Removes the object once this many seconds of game time have passed.
    void destroy(SceneObject& object, float delaySeconds);
    /// Keeps a top-level object for another use: from now on removing it (at once or after a
    /// delay) only makes it inactive and drops its other timed removals, until reuse() brings it
    /// back. A scene change still removes it, and stopKeeping() ends the keeping.
    void keepWhenRemoved(SceneObject& object) { object.keptWhenRemoved_ = true; }
    void stopKeeping(SceneObject& object) { object.keptWhenRemoved_ = false; }
    /// Brings a kept object back as a fresh copy comes: placed, active, and every component of
    /// it started again the next frame, after those made before it.
    void reuse(SceneObject& object, glm::vec3 position, glm::quat rotation);

    // Finding ------------------------------------------------------------------------------
    [[nodiscard]] SceneObject* findByName(std::string_view name, bool includeInactive = false) const;
    /// By a path of names from the top level ("Canvas/Menu/Play"); active or not.
    [[nodiscard]] SceneObject* findByPath(std::string_view path) const;
    /// The first active object with the tag, in scene order. The answer is kept until the
    /// tree, a tag or an active flag changes, so a component may ask every frame.
    [[nodiscard]] SceneObject* findWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    /// The first T on an active object, in scene order.
    template <class T> [[nodiscard]] T* findComponent() const;
    /// Every T on an active object, in scene order.
    template <class T> [[nodiscard]] std::vector<T*> findComponents() const;
    /// As findComponents(), calling visit(T&) for each instead of making a list.
    template <class T, class Visit> void forEachComponent(Visit&& visit) const;
    /// Visits every object depth first in scene order; stop by returning false.
    template <class Visit> void forEachObject(Visit&& visit) const;
    /// As forEachObject(), passing over inactive objects and everything under them.
    template <class Visit> void forEachActiveObject(Visit&& visit) const;

    // Services -----------------------------------------------------------------------------
    /// Makes a platform service reachable from components; the caller keeps it alive.
    template <class T> void provide(T* service);
    /// The service of that type, or null when the host has not provided one.
    template <class T> [[nodiscard]] T* service() const;

    void requestQuit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    /// Called at every fixed step before the components' fixed updates (the physics step).
    void addFixedStepHook(std::function<void(float)> hook) { fixedStepHooks_.push_back(std::move(hook)); }
    /// Called every frame before routines resume (web requests are polled there).
    void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    [[nodiscard]] std::size_t componentCount() const { return liveComponentCount_; }

  private:
    friend class SceneObject;
    friend class Component;
    friend class ComponentSteps;

    void track(Component& component);
    /// What the finds see has changed: an object joined or left the tree, or changed its tag
    /// or whether it is active. Tagged: an object with a tag of its own was among them; other
    /// changes leave every find by a real tag as it was (sounds and spent lasers come and go
    /// all through a fight, the camera and the hero stay).
    void hierarchyChanged(bool tagged) {
        ++hierarchyRevision_;
        if (tagged) ++taggedRevision_;
    }
    void joinRunLists(Component& component) {
        updateList_.join(component);
        fixedStepList_.join(component);
    }
    void runListsMayShrink() {
        updateList_.mayShrink();
        fixedStepList_.mayShrink();
    }
    void updateListMayShrink() { updateList_.mayShrink(); }
    void fixedStepListMayShrink() { fixedStepList_.mayShrink(); }
    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    SceneObject* instantiate(const ObjectTemplate& objectTemplate, const Placement* placement);
    std::unique_ptr<SceneObject> takeOut(SceneObject& object);
    void takeOutRemoved();
    void adoptExisting(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void bringToLife(SceneObject& object);
    void runFixedSteps();
    void runStarts();
    void runUpdates();
    void runTimedRemovals();
    void endFrame();
    /// Most frames remove nothing: the check is made where it is asked.
    void carryOutRemovals() {
        if (!removals_.empty()) carryOutQueuedRemovals();
    }
    void carryOutQueuedRemovals();
    /// Runs the removal steps of the batch's objects marked for removal and drops their
    /// components from every list.
    void forgetRemoved();
    void remove(SceneObject& object);
    /// Sets a kept object aside instead of removing it.
    void setAside(SceneObject& object);
    void startAgain(SceneObject& object);
    void markRemoving(SceneObject& object);
    void runRemovalSteps(SceneObject& object);
    void carryOutSceneLoad();
    bool replaceScene(const std::string& name);
    [[nodiscard]] bool hasScene(std::string_view name) const;

    struct TimedRemoval {
        Ref<SceneObject> object;
        double due;
    };

    Time time_;
    Random random_;
    RoutineScheduler routines_{time_};
    OperationSchedule schedule_{time_};
    SceneSource* sceneSource_ = nullptr;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    ChildList roots_;
    std::uint64_t hierarchyRevision_ = 0;
    std::uint64_t taggedRevision_ = 0;
    struct TagFind {
        std::string tag;
        std::uint64_t revision;
        SceneObject* found;
    };
    mutable std::vector<TagFind> tagFinds_;
    // Enabled components of active objects whose start is still to come; null where removed.
    std::vector<Component*> startQueue_;
    // What the frame loop walks, so inactive parts of a scene cost nothing, nor components
    // without per-frame steps of that kind.
    RunList<Component::kUpdates, &Component::inUpdateList_> updateList_;
    RunList<Component::kFixedSteps, &Component::inFixedStepList_> fixedStepList_;
    std::uint64_t componentsMade_ = 0;
    std::size_t liveComponentCount_ = 0;
    std::vector<Ref<SceneObject>> removals_;
    // Kept between frames, so removing objects while the game plays reuses their storage.
    std::vector<Ref<SceneObject>> removalBatch_;
    std::vector<ChildList*> removalLists_;
    ChildList removedObjects_;
    std::vector<TimedRemoval> timedRemovals_;
    /// Each service type's place in services_, given out as a type is first provided or asked
    /// for, so that finding a service (components ask every frame) is one look in the list.
    template <class T> static std::size_t serviceSlot() {
        static const std::size_t slot = nextServiceSlot();
        return slot;
    }
    static std::size_t nextServiceSlot();
    // Read on every scene object's path to its per-run values: kept in the header to be read
    // in place.
    static inline std::atomic<std::uint64_t> enginesMade_{0};
    std::vector<void*> services_;
    std::vector<std::function<void(float)>> fixedStepHooks_;
    std::vector<std::function<void()>> frameHooks_;
    // The templates whose copies are being made right now, outermost first.
    std::vector<const ObjectTemplate*> copying_;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
};

namespace detail {
template <class Visit> bool visitTree(SceneObject& object, Visit& visit, bool activeOnly) {
    if (activeOnly && !object.activeInHierarchy()) return true;
    if (!visit(object)) return false;
    // Index loop: a visit may add children.
    for (std::size_t i = 0; i < object.children().size(); ++i)
        if (!visitTree(*object.children()[i], visit, activeOnly)) return false;
    return true;
}
} // namespace detail

template <class Visit> void Engine::forEachObject(Visit&& visit) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (!detail::visitTree(*roots_[i], visit, false)) return;
}

template <class Visit> void Engine::forEachActiveObject(Visit&& visit) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (!detail::visitTree(*roots_[i], visit, true)) return;
}

template <class T, class Visit> void Engine::forEachComponent(Visit&& visit) const {
    forEachActiveObject([&](SceneObject& o) {
        for (std::size_t i = 0; i < o.components().size(); ++i)
            if (auto* c = dynamic_cast<T*>(o.components()[i].get())) visit(*c);
        return true;
    });
}

template <class T> T* Engine::findComponent() const {
    T* found = nullptr;
    forEachActiveObject([&](SceneObject& o) {
        found = o.getComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> Engine::findComponents() const {
    std::vector<T*> out;
    forEachComponent<T>([&](T& c) { out.push_back(&c); });
    return out;
}

template <class T> void Engine::provide(T* service) {
    const std::size_t slot = serviceSlot<std::remove_cv_t<T>>();
    if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
    services_[slot] = service;
}

template <class T> T* Engine::service() const {
    const std::size_t slot = serviceSlot<std::remove_cv_t<T>>();
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
}

} // namespace sky
