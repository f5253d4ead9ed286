#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sky {

class Engine;
class SceneObject;

/// Where the scene list and the scenes' content come from.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    [[nodiscard]] virtual const std::vector<std::string>& sceneNames() const = 0;
    /// The scene's top-level objects, built but not yet live. False (reason logged) on failure,
    /// in which case nothing is returned.
    [[nodiscard]] virtual bool build(const std::string& sceneName, Engine& engine,
                                     std::vector<std::unique_ptr<SceneObject>>& roots) = 0;
};

} // namespace sky
