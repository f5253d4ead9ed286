/*
 * Streams coloured triangles to the graphics card and draws them in one call. The constructor
 * records the vertex layout once in a vertex array, and each draw only refills the buffer. The
 * shader program, blending and depth state are the caller's to set beforehand.
 */
#include "platform/window/ParticleBatch.h"

#include <cstddef>

namespace sky {

namespace {
// GL takes a byte offset into the bound buffer in the form of a pointer, so the number is cast and
// not dereferenced.
const void* offsetOf(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
} // namespace

ParticleBatch::ParticleBatch(const GlFunctions& gl) : gl_(gl) {
    gl_.genVertexArrays(1, &vertexArray_);
    gl_.bindVertexArray(vertexArray_);
    gl_.genBuffers(1, &buffer_);
    // Bound before the attribute pointers, since each of those records the buffer bound at that
    // moment.
    gl_.bindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    gl_.vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(ParticleVertex, position)));
    gl_.vertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(ParticleVertex, colour)));
    gl_.vertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(ParticleVertex, corner)));
    for (GLuint attribute = 0; attribute < 3; ++attribute)
        gl_.enableVertexAttribArray(attribute);
    gl_.bindVertexArray(0);
}

ParticleBatch::~ParticleBatch() {
    gl_.deleteBuffers(1, &buffer_);
    gl_.deleteVertexArrays(1, &vertexArray_);
}

void ParticleBatch::draw(std::span<const ParticleVertex> triangles) {
    if (triangles.empty()) return;
    gl_.bindVertexArray(vertexArray_);
    gl_.bindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store each frame lets the driver keep drawing from last frame's meanwhile.
    gl_.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size_bytes()), triangles.data(),
                   GL_STREAM_DRAW);
    // The count is in vertices, not triangles: one particle's quad adds 6.
    gl_.drawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
}

} // namespace sky
