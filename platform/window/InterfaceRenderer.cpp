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

// Plain colour for images without a picture: sampling costs a software driver most of a pixel.
const char* const kPlainFragmentShader = R"(#version 330 core
uniform vec4 colour;
out vec4 fragment;
void main() { fragment = colour; }
)";

constexpr int kLargestText = 512;
// A picture with no pixels to show (one that could not be decoded, or a missing file's stand-in)
// is drawn as this grey under its tint: a white tint would otherwise hide the white labels on it.
constexpr glm::vec4 kMissingPicture{0.5f, 0.5f, 0.5f, 1.f};
// A button that is not interactable, and its label, are drawn in this share of their colour,
// half seen through, so it cannot be taken for one that works.
constexpr glm::vec4 kDisabledButton{0.6f, 0.6f, 0.6f, 0.5f};
constexpr float kWidestWrap = 16384.f;

} // namespace

InterfaceRenderer::QuadProgram::QuadProgram(const GlFunctions& gl, const char* fragmentSource)
    : program(gl, kVertexShader, fragmentSource), projection(program.uniform("projection")),
      area(program.uniform("area")), uvScale(program.uniform("uvScale")), colour(program.uniform("colour")),
      picture(program.uniform("picture")) {}

InterfaceRenderer::InterfaceRenderer(const GlFunctions& gl, TextureCache& textures)
    : gl_(gl), textured_(gl, kFragmentShader), plain_(gl, kPlainFragmentShader),
      square_(gl, squareTriangles()), textures_(textures) {}

void InterfaceRenderer::draw(const Engine& engine, glm::ivec2 pixels) {
    const glm::vec2 half = glm::vec2(pixels) * 0.5f;
    projection_ = glm::ortho(-half.x, half.x, -half.y, half.y);
    current_ = nullptr;
    gl_.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.activeTexture(GL_TEXTURE0);
    for (const InterfaceRect& rect : layout_.collect(engine, glm::vec2(pixels)))
        drawRect(rect);
    // The ad networks' ads go over everything of the game.
    if (const AdSdks* sdks = engine.service<AdSdks>())
        for (const AdOverlay::Panel& panel : AdOverlay::panels(sdks->screen(), glm::vec2(pixels)))
            drawPanel(panel);
    blend(false);
}

void InterfaceRenderer::blend(bool on) {
    if (on == blending_) return;
    blending_ = on;
    if (on)
        gl_.enable(GL_BLEND);
    else
        gl_.disable(GL_BLEND);
}

const InterfaceRenderer::QuadProgram& InterfaceRenderer::use(const QuadProgram& program) {
    if (current_ == &program) return program;
    current_ = &program;
    program.program.use();
    program.program.set(program.projection, projection_);
    if (program.picture >= 0) program.program.set(program.picture, 0);
    return program;
}

void InterfaceRenderer::drawRect(const InterfaceRect& rect) {
    const glm::vec2 corner = rect.centre - rect.size * 0.5f;
    const glm::vec4 shade = rect.inDisabledButton ? kDisabledButton : glm::vec4(1.f);
    if (const auto* image = rect.object->getComponent<Image>(); image && image->enabled()) {
        const GLuint texture = image->sprite ? textures_.picture(image->sprite).id : 0;
        const glm::vec4 tint = image->sprite && !texture ? kMissingPicture : glm::vec4(1.f);
        const float shown = image->fillAmount();
        fill(corner, {rect.size.x * shown, rect.size.y}, texture, image->color * tint * shade, shown);
    }
    if (const auto* text = rect.object->getComponent<Text>(); text && text->enabled() && !text->text.empty())
        drawText(rect, *text, shade);
}

void InterfaceRenderer::drawText(const InterfaceRect& rect, const Text& text, glm::vec4 shade) {
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.fontSize * rect.scale)), 1, kLargestText);
    // Only a rectangle of its own wraps a text; a bare label is one block at its place.
    const int wrapWidth = rect.sized ? static_cast<int>(std::clamp(rect.size.x, 1.f, kWidestWrap)) : 0;
    const auto painted = textures_.text(text.text, pixelSize, wrapWidth, text.alignment.horizontal);
    if (!painted.id) return;
    const glm::vec2 size{painted.size};
    const glm::vec2 share{text.alignment.leftShare(), text.alignment.bottomShare()};
    const glm::vec2 corner = rect.centre - rect.size * 0.5f + (rect.size - size) * share;
    // Whole pixels keep the glyphs sharp.
    fill(glm::floor(corner), size, painted.id, text.color * shade, 1.f);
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
    const QuadProgram& program = use(texture ? textured_ : plain_);
    // An opaque plain fill covers what lies below: blending it would only cost time.
    blend(texture != 0 || colour.a < 1.f);
    program.program.set(program.area, glm::vec4(corner, size));
    program.program.set(program.uvScale, glm::vec2(uMax, 1.f));
    program.program.set(program.colour, colour);
    if (texture) gl_.bindTexture(GL_TEXTURE_2D, texture);
    square_.draw();
}

} // namespace sky
