#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <glm/glm.hpp>

namespace sky {

/// Turns its object about the vertical axis as the pointer is dragged sideways: a degree per
/// pixel, dragging right turns +Z toward +X.
class RotateController : public Component {
  public:
    /// Where the pointer was at the last sample, in screen pixels.
    glm::vec2 startPos{0.f};

    static void describe(ComponentDescription<RotateController>& d);

  protected:
    void onUpdate() override;

  private:
    [[nodiscard]] float dragDegrees();
};

} // namespace sky
