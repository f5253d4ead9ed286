#pragma once

#include "platform/window/GlFunctions.h"

#include <glm/glm.hpp>

namespace sky {

/// A linked vertex and fragment shader pair. Construction throws std::runtime_error with the
/// driver's message when either stage fails to compile or the pair fails to link.
class GlProgram {
  public:
    GlProgram(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { gl_.useProgram(program_); }
    /// A uniform's location, looked up once after linking; -1 when the shader lacks it.
    [[nodiscard]] GLint uniform(const char* name) const { return gl_.getUniformLocation(program_, name); }
    void set(GLint location, const glm::mat4& value) const;
    void set(GLint location, const glm::mat3& value) const;
    void set(GLint location, float value) const { gl_.uniform1f(location, value); }
    void set(GLint location, glm::vec4 value) const;
    void set(GLint location, glm::vec3 value) const;
    void set(GLint location, glm::vec2 value) const { gl_.uniform2f(location, value.x, value.y); }
    void set(GLint location, int value) const { gl_.uniform1i(location, value); }

  private:
    [[nodiscard]] GLuint compile(GLenum stage, const char* source) const;

    const GlFunctions& gl_;
    GLuint program_ = 0;
};

} // namespace sky
