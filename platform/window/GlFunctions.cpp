/*
 * Fills the table of GL entry points that the window host's drawing classes call through. load()
 * makes one fetch per slot, and these calls share one string holding the first name that was not
 * found, so the string serves as both error report and success flag. A GL context has to be
 * current beforehand, because SDL resolves the names against it. GlMesh and GlProgram call the
 * slots without a null check, so they rely on load() having returned true.
 */
#include "platform/window/GlFunctions.h"

#include <SDL.h>

namespace sky {

namespace {

/// Looks one function up; remembers the first one the driver does not have.
template <class F> bool fetch(F& slot, const char* name, std::string& missing) {
    // F is deduced from the slot and the cast accepts whatever it is: a name paired with the wrong
    // slot still compiles, and the later call goes through the wrong signature.
    slot = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    // Later misses leave the text alone: with glClear and glEnable both absent it stays "glClear".
    if (!slot && missing.empty()) missing = name;
    return slot != nullptr;
}

} // namespace

bool GlFunctions::load(std::string& missing) {
    // A name left from an earlier call would keep fetch from recording a new one and turn the
    // result false.
    missing.clear();
    // A miss does not end the run: the slots after it are still looked up.
    fetch(getString, "glGetString", missing);
    fetch(clear, "glClear", missing);
    fetch(clearColor, "glClearColor", missing);
    fetch(viewport, "glViewport", missing);
    fetch(enable, "glEnable", missing);
    fetch(disable, "glDisable", missing);
    fetch(blendFunc, "glBlendFunc", missing);
    fetch(polygonMode, "glPolygonMode", missing);
    fetch(pixelStorei, "glPixelStorei", missing);
    fetch(genTextures, "glGenTextures", missing);
    fetch(deleteTextures, "glDeleteTextures", missing);
    fetch(bindTexture, "glBindTexture", missing);
    fetch(texImage2D, "glTexImage2D", missing);
    fetch(texParameteri, "glTexParameteri", missing);
    fetch(activeTexture, "glActiveTexture", missing);
    fetch(createShader, "glCreateShader", missing);
    fetch(shaderSource, "glShaderSource", missing);
    fetch(compileShader, "glCompileShader", missing);
    fetch(getShaderiv, "glGetShaderiv", missing);
    fetch(getShaderInfoLog, "glGetShaderInfoLog", missing);
    fetch(deleteShader, "glDeleteShader", missing);
    fetch(createProgram, "glCreateProgram", missing);
    fetch(attachShader, "glAttachShader", missing);
    fetch(linkProgram, "glLinkProgram", missing);
    fetch(getProgramiv, "glGetProgramiv", missing);
    fetch(getProgramInfoLog, "glGetProgramInfoLog", missing);
    fetch(deleteProgram, "glDeleteProgram", missing);
    fetch(useProgram, "glUseProgram", missing);
    fetch(getUniformLocation, "glGetUniformLocation", missing);
    fetch(uniform1i, "glUniform1i", missing);
    fetch(uniform2f, "glUniform2f", missing);
    fetch(uniform3f, "glUniform3f", missing);
    fetch(uniform4f, "glUniform4f", missing);
    fetch(uniformMatrix4fv, "glUniformMatrix4fv", missing);
    fetch(genVertexArrays, "glGenVertexArrays", missing);
    fetch(bindVertexArray, "glBindVertexArray", missing);
    fetch(deleteVertexArrays, "glDeleteVertexArrays", missing);
    fetch(genBuffers, "glGenBuffers", missing);
    fetch(bindBuffer, "glBindBuffer", missing);
    fetch(bufferData, "glBufferData", missing);
    fetch(deleteBuffers, "glDeleteBuffers", missing);
    fetch(vertexAttribPointer, "glVertexAttribPointer", missing);
    fetch(enableVertexAttribArray, "glEnableVertexAttribArray", missing);
    fetch(drawArrays, "glDrawArrays", missing);
    fetch(readPixels, "glReadPixels", missing);
    fetch(cullFace, "glCullFace", missing);
    fetch(depthMask, "glDepthMask", missing);
    fetch(uniform1f, "glUniform1f", missing);
    fetch(uniformMatrix3fv, "glUniformMatrix3fv", missing);
    fetch(frontFace, "glFrontFace", missing);
    return missing.empty();
}

} // namespace sky
