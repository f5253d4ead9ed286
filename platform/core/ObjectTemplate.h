#pragma once

#include <memory>
#include <string>

namespace sky {

class Engine;
class SceneObject;

/// A stored object from which copies are made at run time (level icons, projectiles, ...).
class ObjectTemplate {
  public:
    virtual ~ObjectTemplate() = default;
    [[nodiscard]] virtual const std::string& name() const = 0;
    /// A new, not yet live object tree; null (with the reason logged) when it cannot be built.
    [[nodiscard]] virtual std::unique_ptr<SceneObject> build(Engine& engine) const = 0;
};

} // namespace sky
