#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sky {

class ComponentRegistry;
class Engine;
class Resources;
class SceneObject;

/// What a field reader may use while a scene or template is built. References to other
/// objects are resolved once every object of the batch exists.
class LoadContext {
  public:
    LoadContext(Engine& engine, Resources& resources, const ComponentRegistry& registry)
        : engine_(engine), resources_(resources), registry_(registry) {}

    [[nodiscard]] Engine& engine() const { return engine_; }
    [[nodiscard]] Resources& resources() const { return resources_; }
    [[nodiscard]] const ComponentRegistry& registry() const { return registry_; }

    /// Calls assign with the object at the path once the batch is built; a path that names
    /// no object is a data error.
    void deferReference(std::string path, std::function<void(SceneObject&)> assign);

    /// Where the current field is, for error messages ("Canvas/Play: Button.onClick").
    void setLocation(std::string&& location) { location_ = std::move(location); }
    void setLocation(const std::string& location) { location_ = location; }
    [[nodiscard]] const std::string& location() const { return location_; }

    /// Resolves the deferred references against the batch's top-level objects; throws DataError.
    void resolve(const std::vector<SceneObject*>& roots);

  private:
    struct Pending {
        std::string path;
        std::string location;
        std::function<void(SceneObject&)> assign;
    };
    Engine& engine_;
    Resources& resources_;
    const ComponentRegistry& registry_;
    std::string location_;
    std::vector<Pending> pending_;
};

} // namespace sky
