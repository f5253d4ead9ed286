#pragma once

#include "platform/ui/InterfaceLayout.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/GlMesh.h"
#include "platform/window/GlProgram.h"
#include "platform/window/TextPainter.h"
#include "platform/window/TextureCache.h"

#include <glm/glm.hpp>

#include <string>

namespace sky {

class Engine;

/// Draws the interface over the 3D view: each rectangle of the InterfaceLayout filled with its
/// Image (colour times picture, the fill amount showing the left part of it) and its Text,
/// centred in the rectangle and wrapped to its width; then the ads that the ad networks have on
/// screen (AdOverlay).
class InterfaceRenderer {
  public:
    InterfaceRenderer(const GlFunctions& gl, std::string fontFile);

    void draw(const Engine& engine, glm::ivec2 pixels);
    [[nodiscard]] const TextureCache& textures() const { return textures_; }

  private:
    void drawRect(const InterfaceRect& rect);
    void drawPanel(const AdOverlay::Panel& panel);
    /// Draws a texture over the area (bottom-left corner and size in interface pixels), showing
    /// the part of it from the left edge to uMax.
    void fill(glm::vec2 corner, glm::vec2 size, GLuint texture, glm::vec4 colour, float uMax);

    const GlFunctions& gl_;
    GlProgram program_;
    GlMesh square_;
    TextPainter painter_;
    TextureCache textures_;
    InterfaceLayout layout_;
    GLint projection_, area_, uvScale_, colour_, picture_;
};

} // namespace sky
