#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/ObjectTemplate.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sky {

/// The mini-map kit: a top view of what is around the followed target, and one marker per
/// tracked item. Its object hovers height units above the target.
///
/// With a `panel` (an interface rectangle), each marker is a copy of its template made inside
/// the panel and placed where its item lies as seen from above: the target at the centre,
/// `range` world units out at mapRadius interface units, an item further away pinned to that
/// edge. Fixed north, +Z is up on the map; turning with `view` (the camera), the way the
/// camera looks is up. The setting "minimap.turn" (true or false), where set, chooses over
/// turnWithView. Without a panel each marker's copy hovers over its item in the world.
/// Items tagged trackedTag get markerTemplate, those tagged itemTag itemMarkerTemplate; both
/// are found at start. Removing the marker (or the item) removes the copy.
class MiniMap : public Component {
  public:
    // Designer-set.
    Ref<SceneObject> target;
    float height = 30.f;
    std::shared_ptr<const ObjectTemplate> markerTemplate;
    std::string trackedTag;
    std::shared_ptr<const ObjectTemplate> itemMarkerTemplate;
    std::string itemTag;
    Ref<SceneObject> panel;
    float range = 25.f;
    float mapRadius = 60.f;
    bool turnWithView = false;
    Ref<SceneObject> view;

    /// A second marker for the same item is not made. Without a template the copy is markerTemplate.
    void addMarker(SceneObject& item);
    void addMarker(SceneObject& item, const std::shared_ptr<const ObjectTemplate>& icon);
    void removeMarker(SceneObject& item);
    /// The items that have markers, in the order they were added; removed items are left out.
    [[nodiscard]] std::vector<SceneObject*> markers() const;
    [[nodiscard]] SceneObject* markerIcon(const SceneObject& item) const;
    /// Where an item at that world position shows on the panel, from its centre.
    [[nodiscard]] glm::vec2 mapPoint(glm::vec3 world) const;

    static void describe(ComponentDescription<MiniMap>& d);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    struct Marker {
        /// The item's and the icon's placements, found alive at the last look (the icon's left
        /// out when either was gone): asking each reference every frame would cost more than
        /// all the rest of the marker. First, for the frame's loop.
        const Transform* itemPlace = nullptr;
        Transform* iconPlace = nullptr;
        Ref<SceneObject> item;
        Ref<SceneObject> icon;
    };
    /// Where the map stands this frame: the world point at its centre, the way up on it, and
    /// interface units per world unit.
    struct View {
        glm::vec3 centre{0.f};
        glm::vec2 up{0.f, 1.f};
        float scale = 0.f;
        float radius = 0.f;
    };

    /// The view's terms as the map works out each point, taken once for all the markers.
    struct Projection {
        explicit Projection(const View& view);
        glm::vec2 operator()(glm::vec3 world) const;
        float centreX, centreZ, rightX, rightY, upX, upY, scale, radius, edge;
    };

    void track(const std::string& tag, const std::shared_ptr<const ObjectTemplate>& icon);
    [[nodiscard]] View currentView() const;
    [[nodiscard]] View viewFrom(const SceneObject* followed) const;
    void placeIcon(Marker& marker, const View& view) const;
    static void placeOnPanel(const Marker& marker, const Projection& onMap);
    void placeOverItem(const Transform& item, Transform& icon) const;
    /// Looks at every marker's item and icon again when some scene object has gone since the
    /// last look, and drops the markers of removed items, and their icons.
    void checkMarkers();
    void dropGoneItems();

    std::vector<Marker> markers_;
    /// SceneObject::goneCount() at the last look at the markers.
    std::uint64_t goneSeen_ = 0;
};

} // namespace sky
