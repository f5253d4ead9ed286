#include "platform/window/GlRenderer.h"

namespace sky {

GlRenderer::GlRenderer(const GlFunctions& gl, std::string fontFile)
    : gl_(gl), scene_(gl), interface_(gl, std::move(fontFile)) {}

void GlRenderer::draw(const Engine& engine, glm::ivec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return; // minimised
    gl_.viewport(0, 0, pixels.x, pixels.y);
    gl_.clearColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    gl_.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.draw(engine, pixels);
    interface_.draw(engine, pixels);
}

} // namespace sky
