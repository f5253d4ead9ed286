#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/ObjectTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace sky {

/// The mini-map kit: its object hovers height units above the followed target, and it keeps
/// one marker per tracked item. With a markerTemplate each marker shows as a copy of it that
/// hovers over its item; removing the marker (or the item) removes the copy. At start it
/// tracks every active object tagged trackedTag, when one is set.
class MiniMap : public Component {
  public:
    // Designer-set.
    Ref<SceneObject> target;
    float height = 30.f;
    std::shared_ptr<const ObjectTemplate> markerTemplate;
    std::string trackedTag;

    /// A second marker for the same item is not made.
    void addMarker(SceneObject& item);
    void removeMarker(SceneObject& item);
    /// The items that have markers, in the order they were added; removed items are left out.
    [[nodiscard]] std::vector<SceneObject*> markers() const;
    [[nodiscard]] SceneObject* markerIcon(const SceneObject& item) const;

    static void describe(ComponentDescription<MiniMap>& d);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    struct Marker {
        Ref<SceneObject> item;
        Ref<SceneObject> icon;
    };

    std::vector<Marker> markers_;
};

} // namespace sky
