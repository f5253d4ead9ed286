#pragma once

#include <string_view>

namespace sky {

class SceneObject;

/// Animation events: a named moment of an animation calls the operation registered under that
/// name on every active, enabled component of the animated object that has one (a hit sound,
/// say). Components without such an operation, or an engine without a component registry,
/// hear nothing.
class AnimationEvents {
  public:
    static void raise(SceneObject& object, std::string_view name);
};

} // namespace sky
