#pragma once

#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/render/Bounds.h"
#include "platform/render/Renderer.h"

#include <optional>
#include <string_view>

namespace sky {

class Transform;

/// The primitive shapes models are built from, each about its object's origin and scaled by
/// its transform: a box and a plane of side 1 (the plane lies flat, facing up), a sphere of
/// diameter 1, a capsule and a cylinder 1 across and 2 high along y, a cone 1 across and 1 high
/// with its tip up, and a wedge: the unit box cut from its top back edge to its bottom front
/// edge, a ramp rising toward -z.
enum class MeshShape { Box, Plane, Sphere, Capsule, Cylinder, Cone, Wedge };

/// Draws its object as one primitive shape in a material, seen from the main camera.
class MeshRenderer : public Renderer {
  public:
    MeshShape mesh = MeshShape::Box;

    /// "Box", "Plane", "Sphere", "Capsule", "Cylinder", "Cone" or "Wedge".
    [[nodiscard]] static std::optional<MeshShape> shapeNamed(std::string_view name);
    /// Half the largest extent of the shape at scale 1: the sphere about the origin that
    /// holds it has this radius.
    [[nodiscard]] static float boundingRadius(MeshShape shape);

    /// Half the shape's size along its own axes at scale 1.
    [[nodiscard]] static glm::vec3 halfExtents(MeshShape shape);
    /// The box along the world axes that holds the shape placed by the transform.
    [[nodiscard]] static Bounds shapeBounds(const Transform& placement, MeshShape shape);

    [[nodiscard]] Bounds worldBounds() const override;

    static void describe(ComponentDescription<MeshRenderer>& d);
};

} // namespace sky
