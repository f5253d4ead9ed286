#pragma once

#include "platform/data/CompiledObject.h"
#include "platform/data/LoadContext.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace sky {

class SceneObject;

/// Builds not-yet-live object trees from scene data, then resolves the references between
/// them. Every error is a DataError naming the source, the object path and the field.
class ObjectBuilder {
  public:
    /// Deeper trees are refused: building, bringing to life and removing walk them by recursion.
    static constexpr int kMaxDepth = 64;

    ObjectBuilder(LoadContext& context, std::string sourceName)
        : context_(context), sourceName_(std::move(sourceName)) {}

    /// Builds the object from its data; with a record, also writes what was read there, for
    /// later builds to repeat without reading the data again (complete only when no error).
    [[nodiscard]] std::unique_ptr<SceneObject> build(const nlohmann::json& node,
                                                     CompiledObject* record = nullptr);
    /// Builds the object again from what an earlier build recorded.
    [[nodiscard]] std::unique_ptr<SceneObject> build(const CompiledObject& compiled);
    /// Resolves the references of every tree built so far, looked up among these roots.
    void finish(const std::vector<SceneObject*>& roots);

  private:
    std::unique_ptr<SceneObject> buildObject(const nlohmann::json& node, const std::string& parentPath,
                                             int depth, CompiledObject& record);
    void readTransform(const nlohmann::json& node, SceneObject& object, const std::string& path,
                       CompiledObject& record);
    void addComponent(const nlohmann::json& node, SceneObject& object, const std::string& path,
                      CompiledObject& record);
    void addCompiledComponent(const CompiledObject::Component& compiled, SceneObject& object);
    [[noreturn]] void fail(const std::string& where, const std::string& what) const;

    LoadContext& context_;
    std::string sourceName_;
};

} // namespace sky
