#include "platform/kits/MiniMap.h"

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/JsonTemplate.h"

#include <algorithm>

namespace sky {

void MiniMap::describe(ComponentDescription<MiniMap>& d) {
    d.field("target", &MiniMap::target).field("height", &MiniMap::height);
    d.field("markerTemplate", &MiniMap::markerTemplate).field("trackedTag", &MiniMap::trackedTag);
    d.field("itemMarkerTemplate", &MiniMap::itemMarkerTemplate).field("itemTag", &MiniMap::itemTag);
    d.field("panel", &MiniMap::panel).field("range", &MiniMap::range).field("mapRadius", &MiniMap::mapRadius);
    d.field("turnWithView", &MiniMap::turnWithView).field("view", &MiniMap::view);
}

void MiniMap::onStart() {
    if (const auto* settings = engine().service<Settings>(); settings && settings->has("minimap.turn"))
        turnWithView = settings->getBool("minimap.turn", turnWithView);
    track(trackedTag, markerTemplate);
    track(itemTag, itemMarkerTemplate);
}

void MiniMap::track(const std::string& tag, const std::shared_ptr<const ObjectTemplate>& icon) {
    if (tag.empty()) return;
    for (SceneObject* item : engine().findAllWithTag(tag))
        addMarker(*item, icon);
}

void MiniMap::addMarker(SceneObject& item) {
    addMarker(item, markerTemplate);
}

void MiniMap::addMarker(SceneObject& item, const std::shared_ptr<const ObjectTemplate>& icon) {
    if (std::any_of(markers_.begin(), markers_.end(), [&](const Marker& m) { return m.item.get() == &item; }))
        return;
    Marker marker{&item, nullptr};
    if (icon) marker.icon = engine().instantiate(*icon);
    if (marker.icon && panel) marker.icon->setParent(panel.get(), false);
    markers_.push_back(std::move(marker));
    placeIcon(markers_.back(), currentView(), true);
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

glm::vec2 MiniMap::mapPoint(glm::vec3 world) const {
    return mapPoint(world, currentView());
}

MiniMap::View MiniMap::currentView() const {
    return viewFrom(target.get());
}

MiniMap::View MiniMap::viewFrom(const SceneObject* followed) const {
    View v;
    v.centre = followed ? followed->transform().position() : transform().position();
    if (turnWithView && view) {
        const glm::vec3 f = view->transform().forward();
        // Looking straight down the view has no way on the ground: the map stays as it was.
        if (glm::length(glm::vec2(f.x, f.z)) > 1e-3f) v.up = glm::normalize(glm::vec2(f.x, f.z));
    }
    v.scale = mapRadius / range;
    v.radius = mapRadius;
    return v;
}

glm::vec2 MiniMap::mapPoint(glm::vec3 world, const View& v) const {
    const glm::vec2 offset{world.x - v.centre.x, world.z - v.centre.z};
    const glm::vec2 right{v.up.y, -v.up.x};
    glm::vec2 point = glm::vec2(glm::dot(offset, right), glm::dot(offset, v.up)) * v.scale;
    // Most items are within range: the root is taken only for those pinned to the edge.
    if (glm::dot(point, point) > v.radius * v.radius) point *= v.radius / glm::length(point);
    return point;
}

// Inlined into the frame's loop over the markers, which places each of them every frame the
// followed target moves.
[[gnu::always_inline]] inline void MiniMap::placeIcon(Marker& m, const SceneObject& item, SceneObject& icon,
                                                      const View& v, bool viewMoved, bool onPanel) const {
    Transform& iconPlace = icon.transform();
    const glm::vec3 at = item.transform().position();
    if (!onPanel) {
        iconPlace.setPosition(at + glm::vec3(0.f, height * 0.5f, 0.f));
        return;
    }
    if (!viewMoved && at == m.placedFrom && iconPlace.localPosition() == m.placedAt) return;
    const glm::vec2 point = mapPoint(at, v);
    m.placedFrom = at;
    m.placedAt = glm::vec3(point.x, point.y, 0.f);
    // Most markers keep their place from one frame to the next; moving one costs its subtree.
    if (iconPlace.localPosition() != m.placedAt) iconPlace.setLocalPosition(m.placedAt);
}

void MiniMap::placeIcon(Marker& m, const View& v, bool viewMoved) const {
    SceneObject* icon = m.icon.get();
    SceneObject* item = icon ? m.item.get() : nullptr;
    if (item) placeIcon(m, *item, *icon, v, viewMoved, panel.get() != nullptr);
}

void MiniMap::onUpdate() {
    const SceneObject* followed = target.get();
    if (followed) transform().setPosition(followed->transform().position() + glm::vec3(0.f, height, 0.f));
    const View v = viewFrom(followed);
    const bool viewMoved = placedView_ != v;
    placedView_ = v;
    // Asked once for all the markers rather than by each.
    const bool onPanel = panel.get() != nullptr;
    bool anyGone = false;
    for (Marker& m : markers_) {
        const SceneObject* item = m.item.get();
        if (!item) {
            anyGone = true;
            continue;
        }
        if (SceneObject* icon = m.icon.get()) placeIcon(m, *item, *icon, v, viewMoved, onPanel);
    }
    if (anyGone) dropGoneItems();
}

void MiniMap::dropGoneItems() {
    std::erase_if(markers_, [&](const Marker& m) {
        if (m.item) return false;
        if (m.icon) engine().destroy(*m.icon);
        return true;
    });
}

} // namespace sky
