#include "platform/window/InterfaceRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/AdSdks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/MeshShapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 uv;
uniform mat4 projection;
uniform vec4 area; // bottom-left corner, size
uniform vec2 uvScale;
out vec2 pictureUv;
void main() {
    pictureUv = uv * uvScale;
    gl_Position = projection * vec4(area.xy + position.xy * area.zw, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 pictureUv;
uniform sampler2D picture;
uniform vec4 colour;
out vec4 fragment;
void main() { fragment = texture(picture, pictureUv) * colour; }
)";

constexpr int kLargestText = 512;
constexpr float kWidestWrap = 16384.f;

} // namespace

InterfaceRenderer::InterfaceRenderer(const GlFunctions& gl, std::string fontFile)
    : gl_(gl), program_(gl, kVertexShader, kFragmentShader), square_(gl, squareTriangles()),
      painter_(std::move(fontFile)), textures_(gl, painter_), projection_(program_.uniform("projection")),
      area_(program_.uniform("area")), uvScale_(program_.uniform("uvScale")),
      colour_(program_.uniform("colour")), picture_(program_.uniform("picture")) {}

void InterfaceRenderer::draw(const Engine& engine, glm::ivec2 pixels) {
    const glm::vec2 half = glm::vec2(pixels) * 0.5f;
    gl_.enable(GL_BLEND);
    gl_.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set(projection_, glm::ortho(-half.x, half.x, -half.y, half.y));
    program_.set(picture_, 0);
    gl_.activeTexture(GL_TEXTURE0);
    for (const InterfaceRect& rect : layout_.collect(engine))
        drawRect(rect);
    // The ad networks' ads go over everything of the game.
    if (const AdSdks* sdks = engine.service<AdSdks>())
        for (const AdOverlay::Panel& panel : AdOverlay::panels(sdks->screen(), glm::vec2(pixels)))
            drawPanel(panel);
    gl_.disable(GL_BLEND);
    textures_.endFrame();
}

void InterfaceRenderer::drawRect(const InterfaceRect& rect) {
    const glm::vec2 corner = rect.centre - rect.size * 0.5f;
    if (const auto* image = rect.object->getComponent<Image>(); image && image->enabled()) {
        const GLuint texture = image->sprite ? textures_.picture(image->sprite).id : textures_.white();
        const float shown = image->fillAmount();
        fill(corner, {rect.size.x * shown, rect.size.y}, texture ? texture : textures_.white(), image->color,
             shown);
    }
    const auto* text = rect.object->getComponent<Text>();
    if (!text || !text->enabled() || text->text.empty()) return;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(text->fontSize)), 1, kLargestText);
    const int wrapWidth = static_cast<int>(std::clamp(rect.size.x, 0.f, kWidestWrap));
    const auto painted = textures_.text(text->text, pixelSize, wrapWidth);
    if (!painted.id) return;
    const glm::vec2 size{painted.size};
    // Whole pixels keep the glyphs sharp.
    fill(glm::floor(rect.centre - size * 0.5f), size, painted.id, text->color, 1.f);
}

void InterfaceRenderer::drawPanel(const AdOverlay::Panel& panel) {
    fill(panel.centre - panel.size * 0.5f, panel.size, textures_.white(), panel.colour, 1.f);
    if (panel.label.empty()) return;
    const auto painted = textures_.text(panel.label, panel.textSize, static_cast<int>(panel.size.x));
    if (!painted.id) return;
    const glm::vec2 size{painted.size};
    fill(glm::floor(panel.centre - size * 0.5f), size, painted.id, glm::vec4(0.f, 0.f, 0.f, 1.f), 1.f);
}

void InterfaceRenderer::fill(glm::vec2 corner, glm::vec2 size, GLuint texture, glm::vec4 colour, float uMax) {
    program_.set(area_, glm::vec4(corner, size));
    program_.set(uvScale_, glm::vec2(uMax, 1.f));
    program_.set(colour_, colour);
    gl_.bindTexture(GL_TEXTURE_2D, texture);
    square_.draw();
}

} // namespace sky
