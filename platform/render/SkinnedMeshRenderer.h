#pragma once

#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <vector>

namespace sky {

/// A creature's body: one material over several primitive shapes, each following one bone (an
/// object of the model, usually a child), so that moving the bones bends the body while a
/// single material change recolours all of it. The n-th shape goes with the n-th bone; a
/// bone without a shape, or a shape without a bone, draws nothing.
class SkinnedMeshRenderer : public Renderer {
  public:
    std::vector<Ref<SceneObject>> bones;
    std::vector<MeshShape> boneShapes;

    /// Each bone still present with its shape, in order.
    template <class Visit> void forEachPiece(Visit visit) const {
        const std::size_t count = std::min(bones.size(), boneShapes.size());
        for (std::size_t i = 0; i < count; ++i)
            if (bones[i]) visit(bones[i]->transform(), boneShapes[i]);
    }

    /// The box holding every piece; a body without pieces is a point at its object.
    [[nodiscard]] Bounds worldBounds() const override;

    static void describe(ComponentDescription<SkinnedMeshRenderer>& d);
};

} // namespace sky
