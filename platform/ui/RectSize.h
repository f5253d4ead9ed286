#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// The size of an interface element's rectangle. Elements are laid out at a fixed size, so
/// the rectangle's width and height are the size delta.
class RectSize : public Component {
  public:
    glm::vec2 sizeDelta{100.f, 100.f};

    [[nodiscard]] float width() const { return sizeDelta.x; }
    [[nodiscard]] float height() const { return sizeDelta.y; }

    static void describe(ComponentDescription<RectSize>& d);
};

} // namespace sky
