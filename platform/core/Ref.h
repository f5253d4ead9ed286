#pragma once

#include "platform/core/PoolAllocator.h"

#include <memory>

namespace sky {

/// Shared flag that lives exactly as long as the scene object or component that owns it.
using LifeToken = std::shared_ptr<const char>;

/// A new token; its shared state comes from the block pool, for objects and components come
/// and go while the game plays and the Refs to them outlive them.
inline LifeToken makeLifeToken(char kind) {
    return std::allocate_shared<const char>(PoolAllocator<char>(), kind);
}

/// A non-owning reference to a scene object or component that knows when its target is gone.
/// Once the target has been removed, every Ref to it tests as absent instead of dangling.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) token_ = target->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    [[nodiscard]] T* get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    T* target_ = nullptr;
    std::weak_ptr<const char> token_;
};

} // namespace sky
