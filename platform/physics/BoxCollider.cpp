#include "platform/physics/BoxCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

Shape BoxCollider::worldShape() const {
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.centre = transform().transformPoint(centre);
    shape.halfExtents = glm::abs(size * transform().lossyScale()) * 0.5f;
    return shape;
}

void BoxCollider::describe(ComponentDescription<BoxCollider>& d) {
    describeVolume(d);
    d.field("size", &BoxCollider::size);
}

} // namespace sky
