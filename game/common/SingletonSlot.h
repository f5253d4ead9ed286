#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace sky {

/// Names a singleton's hidden holder after the component's registered type, so that a look at
/// the objects tells whose holder it is.
void nameAfterType(SceneObject& holder, const Component& instance);

/// The one mechanism behind the game's shared component instances (the singleton bases, the
/// level progress manager): the static slot holding the shared T. It belongs to the engine
/// whose object the T is on: a T whose object has been removed, or that lives in another
/// engine, counts as none, so an engine that goes takes its shared instances with it.
template <class T> class SingletonSlot {
  public:
    [[nodiscard]] T* get() const { return held_.get(); }
    [[nodiscard]] T* operator->() const { return get(); }
    [[nodiscard]] T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    [[nodiscard]] T* liveIn(const Engine& engine) const {
        T* held = held_.get();
        return held && &held->engine() == &engine ? held : nullptr;
    }

    /// Keeps the first T that asks, marked to survive scene changes; a later one removes its
    /// object at the end of the frame (the copy in a scene loaded again). True for the kept one.
    bool keepFirst(T& candidate) {
        Engine& engine = candidate.engine();
        if (T* kept = liveIn(engine); kept && kept != &candidate) {
            engine.destroy(candidate.object());
            return false;
        }
        // Only the kept instance marks its object: a copy on its way out must not keep the rest
        // of its scene alive.
        candidate.object().keepAcrossScenes();
        held_ = &candidate;
        return true;
    }

    /// Holds this T from now on, whichever was held before: the last one that asks wins.
    void hold(T& instance) { held_ = &instance; }

    /// The instance held, else the first active T of the loaded scenes, else a new T on a
    /// hidden holder object that survives scene changes.
    T& findOrCreate(Engine& engine) {
        if (!liveIn(engine)) held_ = engine.findComponent<T>();
        if (!liveIn(engine)) held_ = &createOnHolder(engine);
        return *held_.get();
    }

  private:
    static T& createOnHolder(Engine& engine) {
        SceneObject& holder = engine.createObject("Singleton");
        holder.setHidden(true);
        holder.keepAcrossScenes();
        T& instance = holder.addComponent<T>();
        nameAfterType(holder, instance);
        return instance;
    }

    Ref<T> held_;
};

} // namespace sky
