#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/image/Picture.h"

#include <algorithm>
#include <memory>

namespace sky {

/// A picture widget; a fill amount below 1 shows only part of it (cool-down buttons, bars).
/// It fills its object's rectangle, or without one shows the picture at its own size.
class Image : public Component {
  public:
    std::shared_ptr<const Picture> sprite;
    glm::vec4 color{1.f};
    /// Takes the pointer like a button does, so a press on it reaches nothing behind it (a
    /// window's backdrop); off for decorations, which let presses through to what lies below.
    bool blocksPointer = false;
    /// The picture keeps its proportions: its rectangle grows about its pivot, on one axis,
    /// until the picture covers the rectangle its RectSize gives. A backdrop stretched over the
    /// screen then fills every shape of screen, what overflows the screen's edges unseen.
    bool keepProportions = false;

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

    static void describe(ComponentDescription<Image>& d);

  private:
    float fillAmount_ = 1.f;
};

} // namespace sky
