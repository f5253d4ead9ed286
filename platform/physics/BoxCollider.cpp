/*
 * Gives the box its world-space volume and describes its fields for scene data.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

Shape BoxCollider::worldShape() const {
    const Transform& placement = transform();
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.centre = placement.transformPoint(centre);
    // A mirrored scale must not give negative extents: size 2 at scale -3 gives 3.
    shape.halfExtents = glm::abs(size * placement.lossyScale()) * 0.5f;
    return shape;
}

void BoxCollider::describe(ComponentDescription<BoxCollider>& d) {
    describeVolume(d);
    d.field("size", &BoxCollider::size);
}

} // namespace sky
