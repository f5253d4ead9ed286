/*
 * Builds a shader program from two sources and sets its uniforms. The constructor compiles both
 * stages through compile(), links them, and either ends with a usable program_ or throws after
 * deleting the GL objects it made. The set() overloads write to whichever program is in use, so
 * use() has to come before them.
 */
#include "platform/window/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <string>

namespace sky {

GlProgram::GlProgram(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource) : gl_(gl) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (const std::runtime_error&) {
        // The vertex stage is a bare GL handle with no owner, so it would leak if the exception
        // simply passed through.
        gl_.deleteShader(vertex);
        throw;
    }
    program_ = gl_.createProgram();
    gl_.attachShader(program_, vertex);
    gl_.attachShader(program_, fragment);
    gl_.linkProgram(program_);
    // The program keeps what it needs; the stages can go now.
    gl_.deleteShader(vertex);
    gl_.deleteShader(fragment);
    GLint linked = GL_FALSE;
    gl_.getProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return;
    char message[1024] = {};
    gl_.getProgramInfoLog(program_, sizeof message, nullptr, message);
    // A constructor that throws gets no destructor call, so the program is deleted here, once its
    // log has been read.
    gl_.deleteProgram(program_);
    throw std::runtime_error(std::string("shader link failed: ") + message);
}

GlProgram::~GlProgram() {
    gl_.deleteProgram(program_);
}

GLuint GlProgram::compile(GLenum stage, const char* source) const {
    const GLuint shader = gl_.createShader(stage);
    // The null length array makes GL read the source up to its terminating zero.
    gl_.shaderSource(shader, 1, &source, nullptr);
    gl_.compileShader(shader);
    GLint compiled = GL_FALSE;
    gl_.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    char message[1024] = {};
    gl_.getShaderInfoLog(shader, sizeof message, nullptr, message);
    gl_.deleteShader(shader);
    throw std::runtime_error(std::string("shader compile failed: ") + message);
}

void GlProgram::set(GLint location, const glm::mat4& value) const {
    // No transpose: glm stores matrices column by column, as GL reads them.
    gl_.uniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::set(GLint location, const glm::mat3& value) const {
    gl_.uniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::set(GLint location, glm::vec4 value) const {
    gl_.uniform4f(location, value.x, value.y, value.z, value.w);
}

void GlProgram::set(GLint location, glm::vec3 value) const {
    gl_.uniform3f(location, value.x, value.y, value.z);
}

} // namespace sky
