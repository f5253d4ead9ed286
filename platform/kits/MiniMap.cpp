#include "platform/kits/MiniMap.h"

#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/JsonTemplate.h"

#include <algorithm>

namespace sky {

void MiniMap::describe(ComponentDescription<MiniMap>& d) {
    d.field("target", &MiniMap::target).field("height", &MiniMap::height);
    d.field("markerTemplate", &MiniMap::markerTemplate).field("trackedTag", &MiniMap::trackedTag);
}

void MiniMap::onStart() {
    if (trackedTag.empty()) return;
    for (SceneObject* item : engine().findAllWithTag(trackedTag))
        addMarker(*item);
}

void MiniMap::addMarker(SceneObject& item) {
    if (std::any_of(markers_.begin(), markers_.end(), [&](const Marker& m) { return m.item.get() == &item; }))
        return;
    Marker marker{&item, nullptr};
    if (markerTemplate) marker.icon = engine().instantiate(*markerTemplate);
    markers_.push_back(std::move(marker));
}

void MiniMap::removeMarker(SceneObject& item) {
    std::erase_if(markers_, [&](const Marker& m) {
        if (m.item.get() != &item) return false;
        if (m.icon) engine().destroy(*m.icon);
        return true;
    });
}

std::vector<SceneObject*> MiniMap::markers() const {
    std::vector<SceneObject*> items;
    for (const Marker& m : markers_)
        if (m.item) items.push_back(m.item.get());
    return items;
}

SceneObject* MiniMap::markerIcon(const SceneObject& item) const {
    for (const Marker& m : markers_)
        if (m.item.get() == &item) return m.icon.get();
    return nullptr;
}

void MiniMap::onUpdate() {
    if (target) transform().setPosition(target->transform().position() + glm::vec3(0.f, height, 0.f));
    std::erase_if(markers_, [&](const Marker& m) {
        if (m.item) return false;
        if (m.icon) engine().destroy(*m.icon);
        return true;
    });
    for (const Marker& m : markers_)
        if (m.icon)
            m.icon->transform().setPosition(m.item->transform().position() +
                                            glm::vec3(0.f, height * 0.5f, 0.f));
}

} // namespace sky
