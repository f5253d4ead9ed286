#pragma once

#include "platform/core/ObjectTemplate.h"
#include "platform/data/CompiledData.h"
#include "platform/data/Resources.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

namespace sky {

/// A template object stored as scene data among the packaged resources. Each copy is built
/// afresh from the data, so references inside the template point into the copy.
class JsonTemplate : public ObjectTemplate {
  public:
    JsonTemplate(std::string path, std::shared_ptr<const nlohmann::json> node, Resources& resources);
    /// From its compiled form, which holds one object: every copy repeats the build it records.
    JsonTemplate(std::string path, CompiledData compiled, Resources& resources);

    [[nodiscard]] const std::string& name() const override { return name_; }
    [[nodiscard]] std::unique_ptr<SceneObject> build(Engine& engine) const override;
    /// What every copy repeats: the compiled form, or the first copy built without an error;
    /// null before that.
    [[nodiscard]] const CompiledObject* recorded() const { return compiled_ ? &*compiled_ : nullptr; }

  private:
    std::string path_;
    std::string name_;
    /// Null when the template came compiled.
    std::shared_ptr<const nlohmann::json> node_;
    /// The compiled form's values, which compiled_ points at.
    std::shared_ptr<const void> values_;
    Resources& resources_;
    /// The first copy built without an error, repeated by every later copy. Recorded then rather
    /// than when the template loads: a template may name itself among its resources.
    mutable std::optional<CompiledObject> compiled_;
};

template <> struct ResourceLoader<ObjectTemplate> {
    static std::shared_ptr<const ObjectTemplate> load(Resources& resources, const std::string& path);
};

} // namespace sky
