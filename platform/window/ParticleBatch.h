#pragma once

#include "platform/window/GlFunctions.h"

#include <glm/glm.hpp>

#include <span>

namespace sky {

/// One corner of a particle's quad: where it is in the world, its colour, and which corner it
/// is (-1 to 1 on both axes), from which the fragment shader rounds the quad into a soft dot.
struct ParticleVertex {
    glm::vec3 position;
    glm::vec4 colour;
    glm::vec2 corner;
};

/// A vertex buffer refilled every frame with the particles' triangles.
class ParticleBatch {
  public:
    explicit ParticleBatch(const GlFunctions& gl);
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    /// Uploads the triangles and draws them.
    void draw(std::span<const ParticleVertex> triangles);

  private:
    const GlFunctions& gl_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};

} // namespace sky
