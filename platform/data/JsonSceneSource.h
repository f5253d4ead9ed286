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

class CompiledDataFolder;
class ComponentRegistry;
class ObjectBuilder;
class Resources;

/// Scenes stored as JSON: `scenes.json` holds the scene list, `scenes/NAME.json` each scene.
class JsonSceneSource : public SceneSource {
  public:
    /// Reads the scene list; a missing or malformed list is logged and leaves it empty. With a
    /// compiled data folder, scenes are read from their compiled form where it is up to date.
    JsonSceneSource(std::filesystem::path dataDirectory, Resources& resources,
                    const CompiledDataFolder* compiled = nullptr);

    [[nodiscard]] const std::vector<std::string>& sceneNames() const override { return names_; }
    [[nodiscard]] bool build(const std::string& sceneName, Engine& engine,
                             std::vector<std::unique_ptr<SceneObject>>& roots) override;
    /// The scene's objects as its first build without an error recorded them; null before that.
    [[nodiscard]] const std::vector<CompiledObject>* recorded(const std::string& sceneName) const;

  private:
    void readSceneList();
    [[nodiscard]] const nlohmann::json& parsed(const std::string& source);
    using Recordings = std::map<std::string, std::vector<CompiledObject>, std::less<>>;
    /// The scene's compiled form, added to compiled_; compiled_.end() when there is none to use.
    [[nodiscard]] Recordings::iterator readCompiled(const std::string& source);
    [[nodiscard]] std::vector<CompiledObject> buildFromData(const std::string& source, ObjectBuilder& builder,
                                                            std::vector<std::unique_ptr<SceneObject>>& roots);

    std::filesystem::path dataDirectory_;
    Resources& resources_;
    const CompiledDataFolder* compiledFolder_;
    std::vector<std::string> names_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> parsed_;
    /// The values of the compiled scenes read, which their recordings point at.
    std::vector<std::shared_ptr<const void>> compiledValues_;
    /// The top-level objects of each scene built once without an error or read compiled; they
    /// point into parsed_ or compiledValues_.
    Recordings compiled_;
};

} // namespace sky
