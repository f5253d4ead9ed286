/*
 * Places the sphere in the world from its object's transform and names its radius as a data field.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"

#include <algorithm>

namespace sky {

Shape SphereCollider::worldShape() const {
    const Transform& placement = transform();
    const glm::vec3 scale = glm::abs(placement.lossyScale());
    Shape shape;
    shape.kind = Shape::Kind::Sphere;
    shape.centre = placement.transformPoint(centre);
    // The largest axis keeps it a sphere under uneven scale: radius 0.5 at scale (1, 3, 2) becomes
    // 1.5.
    shape.radius = radius * std::max({scale.x, scale.y, scale.z});
    return shape;
}

void SphereCollider::describe(ComponentDescription<SphereCollider>& d) {
    describeVolume(d);
    d.field("radius", &SphereCollider::radius);
}

} // namespace sky
