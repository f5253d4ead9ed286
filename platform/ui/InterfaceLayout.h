#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace sky {

class Engine;
class SceneObject;

/// Where an interface element sits on the screen, in pixels from the window's centre, +y up.
struct InterfaceRect {
    SceneObject* object = nullptr;
    glm::vec2 centre{0.f};
    glm::vec2 size{0.f};

    [[nodiscard]] bool contains(glm::vec2 point) const {
        const glm::vec2 d = glm::abs(point - centre);
        return d.x < size.x * 0.5f && d.y < size.y * 0.5f;
    }
};

/// The interface as laid out for drawing and clicking: every active object with a RectSize is
/// a rectangle of that size, scaled by its world scale and centred at its world x and y; an
/// object with a Text and no RectSize is a label of no size there, its text unwrapped.
/// Objects come in scene order, so each is drawn over the ones before it.
class InterfaceLayout {
  public:
    /// Lays the scene out again; the vector keeps its storage from frame to frame.
    const std::vector<InterfaceRect>& collect(const Engine& engine);
    [[nodiscard]] const std::vector<InterfaceRect>& rects() const { return rects_; }
    /// The topmost rectangle under the point that shows something (an image, a text, a button
    /// or a toggle): the one a click lands on. Null when there is none.
    [[nodiscard]] const InterfaceRect* topmostAt(glm::vec2 point) const;

  private:
    void visit(SceneObject& object);

    std::vector<InterfaceRect> rects_;
};

} // namespace sky
