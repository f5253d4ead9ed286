#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace sky {

/// The static instance slot of a singleton base: the shared T of an engine. A T whose object
/// has been removed, or that lives in another engine, counts as none.
/// Names a singleton's hidden holder after the component's registered type, so that a look at
/// the objects tells whose holder it is.
void nameAfterType(SceneObject& holder, const Component& instance);

template <class T> class SingletonSlot {
  public:
    [[nodiscard]] T* liveIn(const Engine& engine) const {
        T* held = held_.get();
        return held && &held->engine() == &engine ? held : nullptr;
    }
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
