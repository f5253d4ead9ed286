#pragma once

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

#include <memory>

namespace sky {

/// What draws an object in a material: a single shape (MeshRenderer) or a body of shapes that
/// follow their bones (SkinnedMeshRenderer).
class Renderer : public Component {
  public:
    /// Shared with every renderer of the same material; none draws plain white, lit.
    std::shared_ptr<const Material> material;

    /// The box along the world axes that holds everything it draws, where it stands now.
    [[nodiscard]] virtual Bounds worldBounds() const = 0;
};

} // namespace sky
