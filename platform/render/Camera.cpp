/*
 * Looks up the main camera's object and lists the camera's data fields.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"

namespace sky {

SceneObject* Camera::mainObject(const Engine& engine) {
    // The name wins over the tag, so a tagged object is returned only when no object is found by
    // name.
    if (SceneObject* named = engine.findByName("Main Camera")) return named;
    return engine.findWithTag("MainCamera");
}

void Camera::describe(ComponentDescription<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView).field("nearClip", &Camera::nearClip);
    d.field("farClip", &Camera::farClip).field("backgroundColor", &Camera::backgroundColor);
}

} // namespace sky
