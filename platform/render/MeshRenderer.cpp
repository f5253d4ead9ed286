#include "platform/render/MeshRenderer.h"

#include "platform/data/ComponentDescription.h"
#include "platform/render/MaterialLoader.h"

#include <array>
#include <cmath>
#include <utility>

namespace sky {

namespace {
constexpr std::array<std::pair<std::string_view, MeshShape>, 7> kShapes{{
    {"Box", MeshShape::Box},
    {"Plane", MeshShape::Plane},
    {"Sphere", MeshShape::Sphere},
    {"Capsule", MeshShape::Capsule},
    {"Cylinder", MeshShape::Cylinder},
    {"Cone", MeshShape::Cone},
    {"Wedge", MeshShape::Wedge},
}};
} // namespace

/// A shape in scene data is its name.
template <> struct FieldCodec<MeshShape> {
    static void read(const nlohmann::json& j, LoadContext& c, MeshShape& out) {
        const auto shape = j.is_string() ? MeshRenderer::shapeNamed(j.get<std::string>()) : std::nullopt;
        if (!shape) wrongShape(c, "a shape: Box, Plane, Sphere, Capsule, Cylinder, Cone or Wedge");
        out = *shape;
    }
};

std::optional<MeshShape> MeshRenderer::shapeNamed(std::string_view name) {
    for (const auto& [shapeName, shape] : kShapes)
        if (shapeName == name) return shape;
    return std::nullopt;
}

float MeshRenderer::boundingRadius(MeshShape shape) {
    switch (shape) {
    case MeshShape::Sphere:
        return 0.5f;
    case MeshShape::Plane:
        return std::sqrt(0.5f);
    case MeshShape::Capsule:
    case MeshShape::Cylinder:
        return std::sqrt(1.25f);
    case MeshShape::Box:
    case MeshShape::Cone:
    case MeshShape::Wedge:
        return std::sqrt(0.75f);
    }
    return 1.f;
}

void MeshRenderer::describe(ComponentDescription<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material);
}

} // namespace sky
