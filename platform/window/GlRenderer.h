#pragma once

#include "platform/window/GlFunctions.h"
#include "platform/window/InterfaceRenderer.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/TextPainter.h"
#include "platform/window/TextureCache.h"

#include <glm/glm.hpp>

#include <string>

namespace sky {

class Engine;

/// Draws one frame of the game into the current GL context: the sky, the 3D view of the
/// scene, then the interface on top. Construction throws std::runtime_error when the driver
/// rejects a shader.
class GlRenderer {
  public:
    GlRenderer(const GlFunctions& gl, std::string fontFile);

    void draw(const Engine& engine, glm::ivec2 pixels);
    [[nodiscard]] const InterfaceRenderer& interface() const { return interface_; }
    [[nodiscard]] const SceneRenderer& scene() const { return scene_; }
    [[nodiscard]] const TextureCache& textures() const { return textures_; }

    /// The debug view: every collider drawn over the models.
    bool showColliders = false;

  private:
    const GlFunctions& gl_;
    TextPainter painter_;
    TextureCache textures_;
    SceneRenderer scene_;
    InterfaceRenderer interface_;
};

} // namespace sky
