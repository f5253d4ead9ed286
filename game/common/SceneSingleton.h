#pragma once

#include "game/common/SingletonSlot.h"
#include "platform/core/Component.h"

namespace sky {

/// Base of a component class T with one shared instance per scene: whichever T was found
/// first, until its scene goes; then Instance looks again. Several T may exist at once.
template <class T> class SceneSingleton : public Component {
  public:
    /// The T stored before while it lives, else the first active T of the loaded scenes,
    /// else a new T on a hidden holder object that survives scene changes.
    [[nodiscard]] static T& Instance(Engine& engine) { return _instance.findOrCreate(engine); }

  private:
    static inline SingletonSlot<T> _instance;
};

} // namespace sky
