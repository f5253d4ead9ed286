#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sky {

/// The first T on an object, looked up once rather than every frame. It is looked up again
/// when the one found has been removed, or when asked about another object, so a removed
/// component is never handed out.
template <class T> class CachedComponent {
  public:
    [[nodiscard]] T* on(const SceneObject* owner) {
        if (!owner) return nullptr;
        T* kept = found_.get();
        if (kept && &kept->object() == owner) return kept;
        kept = owner->getComponent<T>();
        found_ = kept;
        return kept;
    }

  private:
    Ref<T> found_;
};

} // namespace sky
