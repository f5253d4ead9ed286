/*
 * Gives the primitive shapes their names and sizes, and turns a shape and a transform into a box
 * along the world axes. Scene data reaches shapeNamed through the shape codec, while worldBounds
 * passes this object's transform and mesh to shapeBounds, which SkinnedMeshRenderer also calls for
 * its pieces. The sizes are at scale 1 and must agree with the shapes as drawn.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/data/ComponentDescription.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/MeshShapeCodec.h"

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

// Names must match exactly, case included; anything else gives nullopt, which the codec reports as
// wrong data.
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
        // The corner of the box around the shape: 0.5² + 1² = 1.25 from the axis and the height. A
        // capsule's rounded ends stay within it.
        return std::sqrt(1.25f);
    case MeshShape::Box:
    case MeshShape::Cone:
    case MeshShape::Wedge:
        return std::sqrt(0.75f);
    }
    return 1.f;
}

glm::vec3 MeshRenderer::halfExtents(MeshShape shape) {
    switch (shape) {
    case MeshShape::Plane:
        return {0.5f, 0.f, 0.5f};
    case MeshShape::Capsule:
    case MeshShape::Cylinder:
        return {0.5f, 1.f, 0.5f};
    case MeshShape::Box:
    case MeshShape::Sphere:
    case MeshShape::Cone:
    case MeshShape::Wedge:
        return glm::vec3(0.5f);
    }
    return glm::vec3(0.5f);
}

Bounds MeshRenderer::shapeBounds(const Transform& placement, MeshShape shape) {
    // Every shape is centred on its origin; the box that holds the turned, scaled shape spans
    // the absolute values of the placed axes.
    const glm::mat4 world = placement.worldMatrix();
    const glm::vec3 half = halfExtents(shape);
    glm::vec3 extents(0.f);
    // Columns 0 to 2 of the matrix are the placed axes, scale included. A unit box turned 45
    // degrees about y reaches 0.5 × 0.707 twice along x, about 0.707.
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(glm::vec3(world[axis])) * half[axis];
    return {glm::vec3(world[3]), extents};
}

Bounds MeshRenderer::worldBounds() const {
    return shapeBounds(transform(), mesh);
}

void MeshRenderer::describe(ComponentDescription<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh)
        .field("material",
               static_cast<std::shared_ptr<const Material> MeshRenderer::*>(&MeshRenderer::material));
}

} // namespace sky
