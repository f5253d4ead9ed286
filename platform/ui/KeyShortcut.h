#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

#include <glm/glm.hpp>

#include <string>

namespace sky {

class Engine;
class Input;
class InterfaceClicks;

/// A key that presses the button on its object, so that every on-screen control can also be
/// worked from a keyboard. Keys are named as Input names them ("Escape", "Q", "Return").
class KeyShortcut : public Component {
  public:
    std::string key;

    /// Clicks, for each key pressed this frame, the topmost shown button whose shortcut it is
    /// and that can be clicked now: one button per key press, so Escape on a Pause button
    /// does not also reach the Resume button that the pause has just shown. As with the
    /// pointer, a button under an open window is out of reach: the window is modal to keys too.
    static void applyAll(Engine& engine, const Input& input, InterfaceClicks& pointer,
                         glm::vec2 screenPixels);

    static void describe(ComponentDescription<KeyShortcut>& d);
};

} // namespace sky
