#pragma once

#include "platform/core/Component.h"
#include "platform/data/Argument.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sky {

class LoadContext;

/// What the registry knows of one component class: how to make it, its designer-set fields
/// and its wired operations.
class ComponentType {
  public:
    explicit ComponentType(std::string name) : name_(std::move(name)) {}
    virtual ~ComponentType() = default;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] virtual std::unique_ptr<Component> create() const = 0;
    [[nodiscard]] virtual bool isInstance(const Component& component) const = 0;

    [[nodiscard]] bool hasOperation(std::string_view operation) const {
        return operations_.count(operation) > 0;
    }
    /// Calls the operation; false (and logged) when it is unknown or the argument does not fit.
    bool invoke(Component& component, std::string_view operation, const Argument& argument) const;

    /// Sets the field from scene data; throws DataError on a value of the wrong shape.
    using FieldReader = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;
    /// The reader of the field; null when the type has no such field.
    [[nodiscard]] const FieldReader* fieldReader(std::string_view field) const {
        const auto it = fields_.find(field);
        return it == fields_.end() ? nullptr : &it->second;
    }
    /// The name of the field whose reader this is; empty when it is none of this type's.
    [[nodiscard]] std::string_view fieldName(const FieldReader* reader) const;
    /// Adds the type's name and its fields' names to a running FNV-1a hash.
    void fingerprint(std::uint64_t& hash) const;

  protected:
    using Operation = std::function<bool(Component&, const Argument&)>;
    std::map<std::string, FieldReader, std::less<>> fields_;
    std::map<std::string, Operation, std::less<>> operations_;

  private:
    std::string name_;
};

} // namespace sky
