/*
 * Uploads a triangle list into GL memory once and draws it from there. The constructor records the
 * buffer and the attribute layout in a vertex array, so draw() binds just that. The context must
 * still be current when the destructor runs.
 */
#include "platform/window/GlMesh.h"

#include <cstddef>

namespace sky {

namespace {
const void* offsetOf(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
} // namespace

GlMesh::GlMesh(const GlFunctions& gl, std::span<const MeshVertex> triangles)
    : gl_(gl), count_(static_cast<GLsizei>(triangles.size())) {
    gl_.genVertexArrays(1, &vertexArray_);
    // Bound first, because the attribute calls below are recorded in whichever vertex array is
    // bound.
    gl_.bindVertexArray(vertexArray_);
    gl_.genBuffers(1, &buffer_);
    gl_.bindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl_.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size_bytes()), triangles.data(),
                   GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // With glm's default packing the offsets are 0, 12 and 24 in a stride of 32 bytes.
    gl_.vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(MeshVertex, position)));
    gl_.vertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(MeshVertex, normal)));
    gl_.vertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(MeshVertex, uv)));
    for (GLuint attribute = 0; attribute < 3; ++attribute)
        gl_.enableVertexAttribArray(attribute);
    gl_.bindVertexArray(0);
}

GlMesh::~GlMesh() {
    gl_.deleteBuffers(1, &buffer_);
    gl_.deleteVertexArrays(1, &vertexArray_);
}

void GlMesh::draw() const {
    gl_.bindVertexArray(vertexArray_);
    // count_ is in vertices, not triangles: 36 for a cube.
    gl_.drawArrays(GL_TRIANGLES, 0, count_);
}

} // namespace sky
