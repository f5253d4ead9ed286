#pragma once

#include "platform/data/ComponentType.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace sky {

/// An object of scene data as it was read the first time it was built without an error: every
/// name already looked up, every location of an error message already written. Building from it
/// again repeats that build step for step. The field values it points at belong to the parsed
/// document, which must outlive it.
struct CompiledObject {
    struct Field {
        /// Null for the component's "enabled" flag, which the builder sets itself.
        const ComponentType::FieldReader* reader = nullptr;
        const nlohmann::json* value = nullptr;
        std::string location;
        bool enabled = true;
    };
    struct Component {
        const ComponentType* type = nullptr;
        std::vector<Field> fields;
    };

    std::string name;
    std::string location;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation;
    std::optional<glm::vec3> scale;
    std::vector<Component> components;
    std::vector<CompiledObject> children;
};

} // namespace sky
