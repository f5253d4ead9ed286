#pragma once

#include "platform/ui/InterfaceLayout.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/GlMesh.h"
#include "platform/window/GlProgram.h"
#include "platform/window/TextureCache.h"

#include <glm/glm.hpp>

namespace sky {

class Engine;
class Text;

/// Draws the interface over the 3D view: each rectangle of the InterfaceLayout filled with its
/// Image (colour times picture, the fill amount showing the left part of it; a picture with no
/// pixels to show, undecodable or missing, as mid grey) and its Text, wrapped to the rectangle's width and
/// aligned in it, at its font size times the scale there; both dimmed in a button that is not interactable.
/// Then the ads that the ad networks have on screen (AdOverlay).
class InterfaceRenderer {
  public:
    /// Draws with the textures of the cache given, which outlives it.
    InterfaceRenderer(const GlFunctions& gl, TextureCache& textures);

    void draw(const Engine& engine, glm::ivec2 pixels);

  private:
    /// A program for the interface's quads and its uniforms: one samples a texture, one fills
    /// with plain colour.
    struct QuadProgram {
        QuadProgram(const GlFunctions& gl, const char* fragmentSource);
        GlProgram program;
        GLint projection, area, uvScale, colour, picture;
    };

    /// Switches to the program unless it is the one in use.
    const QuadProgram& use(const QuadProgram& program);
    void blend(bool on);
    void drawRect(const InterfaceRect& rect);
    /// The text in its colour times the shade.
    void drawText(const InterfaceRect& rect, const Text& text, glm::vec4 shade);
    void drawPanel(const AdOverlay::Panel& panel);
    /// Draws a texture over the area (bottom-left corner and size in interface pixels), showing
    /// the part of it from the left edge to uMax; texture 0 fills with the colour alone.
    void fill(glm::vec2 corner, glm::vec2 size, GLuint texture, glm::vec4 colour, float uMax);

    const GlFunctions& gl_;
    QuadProgram textured_;
    QuadProgram plain_;
    GlMesh square_;
    TextureCache& textures_;
    InterfaceLayout layout_;
    glm::mat4 projection_{1.f};
    const QuadProgram* current_ = nullptr;
    bool blending_ = false;
};

} // namespace sky
