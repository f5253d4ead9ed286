#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/InterfaceLayout.h"

#include <glm/glm.hpp>

#include <optional>

namespace sky {

class Engine;
class Slider;

/// The pointer on the interface, as on any desktop: a press goes to the topmost rectangle
/// under the pointer that takes the pointer (InterfaceLayout::topmostAt) and from there to the
/// nearest enabled button, toggle or slider on that object or one of its parents, so a
/// button's label presses the button and a window's backdrop keeps presses from what lies
/// behind it. A press and a release on the same button clicks it, on the same toggle flips it;
/// a press on a slider moves its handle to the pointer, and the handle follows the pointer
/// until the release. The window's mouse and touch and the scenarios' taps all come here.
class InterfaceClicks {
  public:
    /// Points are in screen pixels from the screen's centre, +y up, on a screen of
    /// screenPixels; the interface is laid out afresh for each, as the last frame may have
    /// changed it, unless `laidOut` says that nothing has run since the last layout here on
    /// that screen (a rectOf() or a press just before: a press changes nothing the layout
    /// reads, but for a slider's drag, whose release reads no layout).
    void press(const Engine& engine, glm::vec2 screenPixels, glm::vec2 point, bool laidOut = false);
    void move(const Engine& engine, glm::vec2 screenPixels, glm::vec2 point);
    /// True when the press and release did something: clicked a button, flipped a toggle, or
    /// ended a slider's drag.
    bool release(const Engine& engine, glm::vec2 screenPixels, glm::vec2 point, bool laidOut = false);

    /// What the last press landed on: the topmost object taking the pointer, or null.
    [[nodiscard]] SceneObject* lastPressed() const { return lastPressed_.get(); }
    /// The rectangle the object has on such a screen; nullopt when it has none there.
    [[nodiscard]] std::optional<InterfaceRect> rectOf(const Engine& engine, glm::vec2 screenPixels,
                                                      const SceneObject& object);

    /// Whether a press at the middle of the receiver's rectangle would reach it, rather than
    /// something shown over it (an open window's backdrop, say). One without a rectangle on
    /// such a screen has nothing over it to judge by and counts as reachable.
    [[nodiscard]] bool reachable(const Engine& engine, glm::vec2 screenPixels, const Component& receiver);

  private:
    [[nodiscard]] SceneObject* hitAt(const Engine& engine, glm::vec2 screenPixels, glm::vec2 point,
                                     bool laidOut);
    [[nodiscard]] static Component* receiverFor(const SceneObject* hit);
    void dragTo(const Engine& engine, glm::vec2 screenPixels, glm::vec2 point);

    InterfaceLayout layout_;
    Ref<SceneObject> lastPressed_;
    Ref<Component> pressed_;
};

} // namespace sky
