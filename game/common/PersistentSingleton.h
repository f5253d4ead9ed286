#pragma once

#include "game/common/SingletonSlot.h"
#include "platform/core/Component.h"

#include <type_traits>

namespace sky {

/// Base of a component class T with one shared instance that survives scene changes. The
/// first T created is kept; every later one removes its object at the end of the frame (the
/// copy in a scene loaded again, for example).
template <class T> class PersistentSingleton : public Component {
  public:
    /// The kept T, else the first active T of the loaded scenes, else a new T on a hidden
    /// holder object.
    [[nodiscard]] static T& Instance(Engine& engine) { return instance.findOrCreate(engine); }

  protected:
    /// A class with a creation step of its own calls this one first.
    void onCreate() override {
        static_assert(std::is_base_of_v<PersistentSingleton<T>, T>);
        instance.keepFirst(static_cast<T&>(*this));
    }

  private:
    static inline SingletonSlot<T> instance;
};

} // namespace sky
