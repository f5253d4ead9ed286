#include "platform/render/Camera.h"

#include "platform/data/ComponentDescription.h"

namespace sky {

void Camera::describe(ComponentDescription<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView).field("nearClip", &Camera::nearClip);
    d.field("farClip", &Camera::farClip).field("backgroundColor", &Camera::backgroundColor);
}

} // namespace sky
