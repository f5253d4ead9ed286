#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <glm/glm.hpp>

namespace sky {

/// Scales the interface under its object with the screen. The interface is designed for the
/// reference resolution; on another screen one interface unit becomes `scaleFor(screen)`
/// pixels, a blend between fitting the width (match 0) and fitting the height (match 1), taken
/// on a logarithmic scale so that doubling the width and halving the height cancel out at 0.5.
/// The scaled object's rectangle is the whole screen in interface units.
class CanvasScaler : public Component {
  public:
    /// What the shipped screens are laid out for; also the size the headless host lays them
    /// out at.
    static constexpr glm::vec2 kDefaultReference{800.f, 480.f};

    glm::vec2 referenceResolution = kDefaultReference;
    float matchWidthOrHeight = 0.5f;

    /// Pixels per interface unit on a screen of this many pixels; 1 for an unusable reference.
    [[nodiscard]] float scaleFor(glm::vec2 screenPixels) const;

    static void describe(ComponentDescription<CanvasScaler>& d);
};

} // namespace sky
