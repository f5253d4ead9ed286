#pragma once

#include <concepts>
#include <type_traits>

namespace sky {

class SceneObject;

/// Which objects a ray passes through: true for an object to pass. A view of the caller's
/// callable, which must outlive the call it is given to (a lambda written in the call does),
/// so that a ray costs neither an allocation nor a copy of what the callable holds.
class IgnoreRule {
  public:
    IgnoreRule() = default;
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, IgnoreRule> &&
             std::is_invocable_r_v<bool, const F&, const SceneObject&>) IgnoreRule(const F& rule)
        : rule_(&rule),
          call_([](const void* r, const SceneObject& o) -> bool { return (*static_cast<const F*>(r))(o); }) {}

    explicit operator bool() const { return call_ != nullptr; }
    bool operator()(const SceneObject& object) const { return call_(rule_, object); }

  private:
    const void* rule_ = nullptr;
    bool (*call_)(const void*, const SceneObject&) = nullptr;
};

} // namespace sky
