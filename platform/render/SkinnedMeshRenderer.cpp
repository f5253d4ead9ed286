/*
 * Bounds a body made of several shapes by joining the box of each piece, placed by its bone, and
 * lists the fields that describe it.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/data/ComponentDescription.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/MeshShapeCodec.h"

namespace sky {

Bounds SkinnedMeshRenderer::worldBounds() const {
    // Starts empty because a default Bounds is a point at the world origin, which would stretch
    // the result to reach there.
    std::optional<Bounds> bounds;
    forEachPiece([&](const Transform& bone, MeshShape shape) {
        const Bounds piece = MeshRenderer::shapeBounds(bone, shape);
        bounds = bounds ? bounds->joined(piece) : piece;
    });
    // Without pieces, the box shrinks to a point at the object's own position.
    return bounds ? *bounds : Bounds{transform().position(), glm::vec3(0.f)};
}

void SkinnedMeshRenderer::describe(ComponentDescription<SkinnedMeshRenderer>& d) {
    d.field("material", static_cast<std::shared_ptr<const Material> SkinnedMeshRenderer::*>(
                            &SkinnedMeshRenderer::material))
        .field("bones", &SkinnedMeshRenderer::bones)
        .field("boneShapes", &SkinnedMeshRenderer::boneShapes);
}

} // namespace sky
