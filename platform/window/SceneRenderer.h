#pragma once

#include "platform/window/GlMesh.h"
#include "platform/window/GlProgram.h"

#include <glm/glm.hpp>

#include <string_view>

namespace sky {

class Engine;
class SceneObject;
struct Shape;

/// Draws the 3D view: every enabled collider of an active object as a lit solid box or
/// sphere of its world volume (trigger volumes as wire frames, so they hide nothing), seen
/// from the ViewPose with a 60 degree vertical field of view.
class SceneRenderer {
  public:
    static constexpr float kFieldOfViewDegrees = 60.f;

    explicit SceneRenderer(const GlFunctions& gl);

    void draw(const Engine& engine, glm::ivec2 pixels);

    /// The colour of a collider's object: the player's blue, the enemies' red, grey for the rest.
    [[nodiscard]] static glm::vec4 colourForTag(std::string_view tag);

  private:
    void visit(const SceneObject& object);
    void drawShape(const Shape& shape, bool trigger, glm::vec4 colour);

    const GlFunctions& gl_;
    GlProgram program_;
    GlMesh cube_;
    GlMesh sphere_;
    GLint model_, viewProjection_, colour_, lightDirection_;
};

} // namespace sky
