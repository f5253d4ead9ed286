#pragma once

#include "platform/core/SceneSource.h"
#include "platform/data/CompiledObject.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sky {

class ComponentRegistry;
class ObjectBuilder;
class Resources;

/// Scenes stored as JSON: `scenes.json` holds the scene list, `scenes/NAME.json` each scene.
class JsonSceneSource : public SceneSource {
  public:
    /// Reads the scene list; a missing or malformed list is logged and leaves it empty.
    JsonSceneSource(std::filesystem::path dataDirectory, Resources& resources);

    [[nodiscard]] const std::vector<std::string>& sceneNames() const override { return names_; }
    [[nodiscard]] bool build(const std::string& sceneName, Engine& engine,
                             std::vector<std::unique_ptr<SceneObject>>& roots) override;

  private:
    void readSceneList();
    [[nodiscard]] const nlohmann::json& parsed(const std::string& source);
    [[nodiscard]] std::vector<CompiledObject> buildFromData(const std::string& source, ObjectBuilder& builder,
                                                            std::vector<std::unique_ptr<SceneObject>>& roots);

    std::filesystem::path dataDirectory_;
    Resources& resources_;
    std::vector<std::string> names_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> parsed_;
    /// The top-level objects of each scene built once without an error; they point into parsed_.
    std::map<std::string, std::vector<CompiledObject>, std::less<>> compiled_;
};

} // namespace sky
