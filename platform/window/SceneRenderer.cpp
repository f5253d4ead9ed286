#include "platform/window/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/window/MeshShapes.h"
#include "platform/window/ViewPose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace sky {

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldNormal;
void main() {
    // Models are only moved and scaled along the axes, so normals keep their direction.
    worldNormal = normal;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 colour;
uniform vec3 lightDirection;
out vec4 fragment;
void main() {
    float diffuse = max(dot(normalize(worldNormal), -lightDirection), 0.0);
    fragment = vec4(colour.rgb * (0.35 + 0.65 * diffuse), colour.a);
}
)";

constexpr float kNear = 0.3f;
constexpr float kFar = 1000.f;

} // namespace

SceneRenderer::SceneRenderer(const GlFunctions& gl)
    : gl_(gl), program_(gl, kVertexShader, kFragmentShader), cube_(gl, cubeTriangles()),
      sphere_(gl, sphereTriangles(12, 16)), model_(program_.uniform("model")),
      viewProjection_(program_.uniform("viewProjection")), colour_(program_.uniform("colour")),
      lightDirection_(program_.uniform("lightDirection")) {}

glm::vec4 SceneRenderer::colourForTag(std::string_view tag) {
    if (tag == "Player") return {0.25f, 0.5f, 1.f, 1.f};
    if (tag == "Enemy") return {0.9f, 0.2f, 0.15f, 1.f};
    return {0.65f, 0.65f, 0.6f, 1.f};
}

void SceneRenderer::draw(const Engine& engine, glm::ivec2 pixels) {
    const float aspect = static_cast<float>(pixels.x) / static_cast<float>(std::max(pixels.y, 1));
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(kFieldOfViewDegrees), aspect, kNear, kFar);
    gl_.enable(GL_DEPTH_TEST);
    program_.use();
    program_.set(viewProjection_, projection * ViewPose::choose(engine).view());
    // Light from above, a little from the front left.
    program_.set(lightDirection_, glm::normalize(glm::vec3(0.3f, -1.f, 0.5f)));
    for (const auto& root : engine.roots())
        visit(*root);
    gl_.polygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl_.disable(GL_DEPTH_TEST);
}

void SceneRenderer::visit(const SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider && collider->enabled())
            drawShape(collider->worldShape(), collider->isTrigger, colourForTag(object.tag()));
    }
    for (const auto& child : object.children())
        visit(*child);
}

void SceneRenderer::drawShape(const Shape& shape, bool trigger, glm::vec4 colour) {
    const bool box = shape.kind == Shape::Kind::Box;
    const glm::vec3 scale = box ? shape.halfExtents * 2.f : glm::vec3(shape.radius);
    program_.set(model_, glm::scale(glm::translate(glm::mat4(1.f), shape.centre), scale));
    program_.set(colour_, colour);
    gl_.polygonMode(GL_FRONT_AND_BACK, trigger ? GL_LINE : GL_FILL);
    (box ? cube_ : sphere_).draw();
}

} // namespace sky
