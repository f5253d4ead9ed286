#pragma once

#include "platform/data/FieldCodec.h"
#include "platform/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

namespace sky {

/// A shape in scene data is its name.
template <> struct FieldCodec<MeshShape> {
    static void read(const nlohmann::json& j, LoadContext& c, MeshShape& out) {
        const auto shape = j.is_string() ? MeshRenderer::shapeNamed(j.get<std::string>()) : std::nullopt;
        if (!shape) wrongShape(c, "a shape: Box, Plane, Sphere, Capsule, Cylinder, Cone or Wedge");
        out = *shape;
    }
};

} // namespace sky
