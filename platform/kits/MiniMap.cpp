#include "platform/kits/MiniMap.h"

#include "platform/core/Engine.h"
#include "platform/core/SameBits.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/JsonTemplate.h"

#include <algorithm>
#include <cmath>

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
    Marker marker;
    marker.item = &item;
    if (icon) marker.icon = engine().instantiate(*icon);
    if (marker.icon && panel) marker.icon->setParent(panel.get(), false);
    marker.itemPlace = &item.transform();
    if (SceneObject* made = marker.icon.get()) marker.iconPlace = &made->transform();
    markers_.push_back(std::move(marker));
    placeIcon(markers_.back(), currentView());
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

// Inlined into the frame's update, which asks every frame.
[[gnu::always_inline]] inline MiniMap::View MiniMap::viewFrom(const SceneObject* followed) const {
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

MiniMap::View MiniMap::currentView() const {
    return viewFrom(target.get());
}

MiniMap::Projection::Projection(const View& v)
    : centreX(v.centre.x), centreZ(v.centre.z), rightX(v.up.y), rightY(-v.up.x), upX(v.up.x), upY(v.up.y),
      scale(v.scale), radius(v.radius), edge(v.radius * v.radius) {}

// Inlined into the loop over the markers, with the view's terms held in registers.
[[gnu::always_inline]] inline glm::vec2 MiniMap::Projection::operator()(glm::vec3 world) const {
    const float x = world.x - centreX, z = world.z - centreZ;
    glm::vec2 point{(x * rightX + z * rightY) * scale, (x * upX + z * upY) * scale};
    // Most items are within range: the root is taken only for those pinned to the edge.
    const float reach = point.x * point.x + point.y * point.y;
    if (reach > edge) point *= radius / std::sqrt(reach);
    return point;
}

glm::vec2 MiniMap::mapPoint(glm::vec3 world) const {
    return Projection(currentView())(world);
}

// Inlined into the frame's loop over the markers, which places each of them every frame the
// followed target moves. Worked out again every frame, the same item under the same map gives
// the same bits, so an icon is moved only when its place differs in some bit: most keep theirs
// from one frame to the next, and moving one costs its subtree.
[[gnu::always_inline]] inline void MiniMap::placeOnPanel(const Marker& m, const Projection& onMap) {
    const glm::vec2 point = onMap(m.itemPlace->position());
    Transform& icon = *m.iconPlace;
    const glm::vec3 was = icon.localPosition();
    // Compared a float at a time, in registers.
    if (sameBits(was.x, point.x) && sameBits(was.y, point.y) && sameBits(was.z, 0.f)) return;
    icon.setLocalPosition({point.x, point.y, 0.f});
}

void MiniMap::placeIcon(Marker& m, const View& v) const {
    if (!m.iconPlace) return;
    if (!panel)
        placeOverItem(*m.itemPlace, *m.iconPlace);
    else
        placeOnPanel(m, Projection(v));
}

void MiniMap::placeOverItem(const Transform& item, Transform& icon) const {
    icon.setPosition(item.position() + glm::vec3(0.f, height * 0.5f, 0.f));
}

void MiniMap::onUpdate() {
    const SceneObject* followed = target.get();
    if (followed) transform().setPosition(followed->transform().position() + glm::vec3(0.f, height, 0.f));
    const View v = viewFrom(followed);
    if (SceneObject::goneCount() != goneSeen_) checkMarkers();
    if (!panel) {
        for (const Marker& m : markers_)
            if (m.iconPlace) placeOverItem(*m.itemPlace, *m.iconPlace);
        return;
    }
    const Projection onMap(v);
    for (const Marker& m : markers_)
        if (m.iconPlace) placeOnPanel(m, onMap);
}

void MiniMap::checkMarkers() {
    goneSeen_ = SceneObject::goneCount();
    bool anyGone = false;
    for (Marker& m : markers_) {
        SceneObject* item = m.item.get();
        SceneObject* icon = m.icon.get();
        anyGone = anyGone || !item;
        m.itemPlace = item ? &item->transform() : nullptr;
        m.iconPlace = item && icon ? &icon->transform() : nullptr;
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
