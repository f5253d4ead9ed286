/*
 * Draws a frame from back to front: the sky as the clear colour, then the scene, then the
 * interface.
 */
#include "platform/window/GlRenderer.h"

namespace sky {

// Members are built in the header's order: painter_ before textures_, which takes it, and
// textures_ before both renderers.
GlRenderer::GlRenderer(const GlFunctions& gl, std::string fontFile)
    : gl_(gl), painter_(std::move(fontFile)), textures_(gl, painter_), scene_(gl, textures_),
      interface_(gl, textures_) {}

void GlRenderer::draw(const Engine& engine, glm::ivec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return; // minimised
    gl_.viewport(0, 0, pixels.x, pixels.y);
    const glm::vec4 sky = SceneRenderer::skyColour(engine);
    gl_.clearColor(sky.r, sky.g, sky.b, sky.a);
    gl_.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.draw(engine, pixels, showColliders);
    interface_.draw(engine, pixels);
    textures_.endFrame();
}

} // namespace sky
