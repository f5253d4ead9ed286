#include "platform/ui/InterfaceLayout.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectSize.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sky {

namespace {

template <class T> bool hasEnabled(const SceneObject& object) {
    const T* component = object.getComponent<T>();
    return component && component->enabled();
}

bool showsSomething(const SceneObject& object) {
    return hasEnabled<Image>(object) || hasEnabled<Text>(object) || hasEnabled<Button>(object) ||
           hasEnabled<Toggle>(object);
}

} // namespace

const std::vector<InterfaceRect>& InterfaceLayout::collect(const Engine& engine) {
    rects_.clear();
    for (const auto& root : engine.roots())
        visit(*root);
    return rects_;
}

void InterfaceLayout::visit(SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    const auto* rect = object.getComponent<RectSize>();
    // A label without a size of its own still shows its text, centred at its place.
    if (rect || object.getComponent<Text>()) {
        const Transform& t = object.transform();
        const glm::vec3 position = t.position();
        const glm::vec2 size = rect ? rect->sizeDelta * glm::abs(glm::vec2(t.lossyScale())) : glm::vec2(0.f);
        rects_.push_back({&object, {position.x, position.y}, size});
    }
    for (const auto& child : object.children())
        visit(*child);
}

const InterfaceRect* InterfaceLayout::topmostAt(glm::vec2 point) const {
    for (auto it = rects_.rbegin(); it != rects_.rend(); ++it)
        if (it->contains(point) && showsSomething(*it->object)) return &*it;
    return nullptr;
}

} // namespace sky
