#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/InterfaceLayout.h"

#include <glm/glm.hpp>

namespace sky {

class Engine;

/// Turns left clicks and taps on the interface into button clicks and toggle presses. The
/// click lands on the topmost rectangle under the pointer that shows something and goes to the
/// nearest enabled button or toggle on that object or one of its parents, so a button's label
/// clicks the button and a window's backdrop keeps clicks from what lies behind it. As on
/// any desktop, a click counts when the pointer goes down and up on the same receiver.
class InterfaceClicks {
  public:
    /// Point in interface pixels: from the window's centre, +y up.
    void press(const Engine& engine, glm::vec2 point);
    void release(const Engine& engine, glm::vec2 point);

  private:
    [[nodiscard]] Component* receiverAt(const Engine& engine, glm::vec2 point);

    InterfaceLayout layout_;
    Ref<Component> pressed_;
};

} // namespace sky
