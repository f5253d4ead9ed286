#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// The rectangle of an interface element, placed inside its parent's rectangle. The anchors are
/// points of the parent's rectangle as fractions of it ((0, 0) its bottom left, (1, 1) its top
/// right); the element's pivot, a point of its own rectangle given the same way, sits at the
/// anchors' point (between anchorMin and anchorMax, at the pivot's fraction) moved by the
/// object's local x and y. The rectangle is the anchors' span plus the size delta, so with both
/// anchors at one point the size delta is its whole size, and with anchors at (0, 0) and (1, 1)
/// and a zero delta it fills its parent. Its local scale scales it about the pivot.
class RectSize : public Component {
  public:
    glm::vec2 sizeDelta{100.f, 100.f};
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};

    /// The size delta's width and height: the rectangle's size while the anchors coincide.
    [[nodiscard]] float width() const { return sizeDelta.x; }
    [[nodiscard]] float height() const { return sizeDelta.y; }

    static void describe(ComponentDescription<RectSize>& d);
};

} // namespace sky
