#pragma once

#include "platform/window/GlFunctions.h"

#include <glm/glm.hpp>

#include <span>

namespace sky {

/// One corner of a triangle: attribute 0 is the position, 1 the normal, 2 the picture
/// coordinate (0,0 at the picture's top left).
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

/// Triangles uploaded once into a vertex buffer, drawn as often as needed.
class GlMesh {
  public:
    GlMesh(const GlFunctions& gl, std::span<const MeshVertex> triangles);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void draw() const;

  private:
    const GlFunctions& gl_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLsizei count_ = 0;
};

} // namespace sky
