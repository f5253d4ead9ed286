#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace sky {

class Engine;
class SceneObject;

/// Where an interface element sits on the screen, in pixels from the screen's centre, +y up.
struct InterfaceRect {
    SceneObject* object = nullptr;
    glm::vec2 centre{0.f};
    glm::vec2 size{0.f};
    /// Screen pixels per interface unit here (the canvas scale times the objects' scales):
    /// what a text's font size is multiplied by.
    float scale = 1.f;
    /// The object has a rectangle of its own (a RectSize), which a text wraps in.
    bool sized = false;
    /// The object is, or lies inside, a button that is not interactable (the nearest button
    /// about it decides), which is drawn dimmed.
    bool inDisabledButton = false;

    [[nodiscard]] bool contains(glm::vec2 point) const {
        const glm::vec2 d = glm::abs(point - centre);
        return d.x < size.x * 0.5f && d.y < size.y * 0.5f;
    }
};

/// The interface as laid out for drawing and for the pointer, on a screen of a given size.
/// Each active object is placed in its parent's rectangle (the screen's for a top-level
/// object): by its RectSize's anchors, pivot and size delta when it has one, otherwise as a
/// point at its local x and y from the parent's centre, as large as its Image's picture (or of
/// no size); an Image that keeps its proportions widens or heightens its rectangle to cover
/// that. A CanvasScaler's object fills the screen, in interface units of its scale. Every
/// object with a RectSize, an Image or a Text gives a rectangle, in scene order, so each is
/// drawn over the ones before it.
class InterfaceLayout {
  public:
    /// Lays the scene out again; the vector keeps its storage from frame to frame.
    const std::vector<InterfaceRect>& collect(const Engine& engine, glm::vec2 screenPixels);
    [[nodiscard]] const std::vector<InterfaceRect>& rects() const { return rects_; }
    /// The topmost rectangle under the point that takes the pointer: the one a press lands
    /// on. Buttons, toggles and sliders take it; images and texts only when they block the
    /// pointer. Null when there is none.
    [[nodiscard]] const InterfaceRect* topmostAt(glm::vec2 point) const;
    /// The object's rectangle in the last layout; null when it has none (inactive, not laid out).
    [[nodiscard]] const InterfaceRect* find(const SceneObject& object) const;

    /// Whether a press on the object stops there (see topmostAt).
    [[nodiscard]] static bool takesPointer(const SceneObject& object);
    /// The reference resolution of the first active canvas scaler, or CanvasScaler's default:
    /// the screen the headless host lays the interface out on.
    [[nodiscard]] static glm::vec2 referenceResolution(const Engine& engine);

  private:
    /// A placed object: its pivot on the screen, screen pixels per local unit on each axis,
    /// and its rectangle in local units about the pivot.
    struct Frame {
        glm::vec2 origin{0.f};
        glm::vec2 scale{1.f};
        glm::vec2 min{0.f};
        glm::vec2 size{0.f};
    };

    /// The object's enabled interface components that the layout reads.
    struct Parts;

    void visit(SceneObject& object, const Frame& parent, bool inDisabledButton);
    [[nodiscard]] static Frame place(const SceneObject& object, const Parts& parts, const Frame& parent);

    std::vector<InterfaceRect> rects_;
};

} // namespace sky
