#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstdint>

namespace sky {

/// A Ref that is read as a plain pointer, for what a component reads every frame: its target is
/// looked at again only once some scene object has gone, for a component goes only with its
/// object and an object raises the gone count before anything of it is freed. A read costs a
/// compare rather than a look at the Ref's token.
template <class T> class KeptRef {
  public:
    KeptRef& operator=(T* target) {
        ref_ = target;
        pointer_ = target;
        goneSeen_ = SceneObject::goneCount();
        return *this;
    }
    [[nodiscard]] T* get() {
        if (SceneObject::goneCount() != goneSeen_) {
            goneSeen_ = SceneObject::goneCount();
            pointer_ = ref_.get();
        }
        return pointer_;
    }

  private:
    Ref<T> ref_;
    T* pointer_ = nullptr;
    std::uint64_t goneSeen_ = 0;
};

} // namespace sky
