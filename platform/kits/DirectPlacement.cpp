#include "platform/kits/DirectPlacement.h"

namespace sky {

void DirectPlacement::lookAtParent(const SceneObject& parent) {
    const Transform& up = parent.transform();
    // Reading the world placement first leaves it fresh, so any later change to it, the parent's
    // own or an ancestor's, grows its change count.
    const glm::mat4 world = up.worldMatrix();
    parentIsWorld_ = world == glm::mat4(1.f) && up.rotation() == glm::quat(1.f, 0.f, 0.f, 0.f);
    parentSeen_ = &parent;
    parentChangesSeen_ = up.changeCount();
    regroupsSeen_ = Transform::regroupCount();
}

} // namespace sky
