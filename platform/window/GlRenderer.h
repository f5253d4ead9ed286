#pragma once

#include "platform/window/GlFunctions.h"
#include "platform/window/InterfaceRenderer.h"
#include "platform/window/SceneRenderer.h"

#include <glm/glm.hpp>

#include <string>

namespace sky {

class Engine;

/// Draws one frame of the game into the current GL context: the background, the 3D view of
/// the scene, then the interface on top. Construction throws std::runtime_error when the
/// driver rejects a shader.
class GlRenderer {
  public:
    /// The colour wherever nothing is drawn.
    static constexpr glm::vec4 kBackground{0.1f, 0.12f, 0.16f, 1.f};

    GlRenderer(const GlFunctions& gl, std::string fontFile);

    void draw(const Engine& engine, glm::ivec2 pixels);

    /// The debug view: every collider drawn over the models.
    bool showColliders = false;
    [[nodiscard]] const InterfaceRenderer& interface() const { return interface_; }

  private:
    const GlFunctions& gl_;
    SceneRenderer scene_;
    InterfaceRenderer interface_;
};

} // namespace sky
