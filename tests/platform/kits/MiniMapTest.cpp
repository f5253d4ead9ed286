#include "KitTestWorld.h"
#include "TestTemplate.h"

#include "platform/kits/MiniMap.h"

namespace sky {
namespace {

class MiniMapTest : public test::KitTestWorld {
  protected:
    SceneObject& mapObject = engine.createObject("map");
    MiniMap& map = mapObject.addComponent<MiniMap>();
};

TEST_F(MiniMapTest, KeepsOneMarkerPerItemUntilRemoved) {
    SceneObject& a = engine.createObject("a");
    SceneObject& b = engine.createObject("b");
    map.addMarker(a);
    map.addMarker(b);
    map.addMarker(a);
    EXPECT_EQ(map.markers(), (std::vector<SceneObject*>{&a, &b}));
    map.removeMarker(a);
    EXPECT_EQ(map.markers(), (std::vector<SceneObject*>{&b}));
    engine.destroy(b);
    frames(1);
    EXPECT_TRUE(map.markers().empty()) << "a removed item has no marker";
}

TEST_F(MiniMapTest, MarkerIconsHoverOverTheirItemsAndGoWithTheirMarkers) {
    map.markerTemplate = std::make_shared<test::TestTemplate>("Dot", [](SceneObject&) {});
    SceneObject& a = engine.createObject("a");
    a.transform().setPosition({3, 0, 4});
    map.addMarker(a);
    frames(1);
    SceneObject* icon = map.markerIcon(a);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->transform().position().x, 3.f);
    Ref<SceneObject> iconRef = icon;
    map.removeMarker(a);
    frames(1);
    EXPECT_FALSE(iconRef);
}

TEST_F(MiniMapTest, FollowsItsTargetAndTracksTaggedObjectsAtStart) {
    enemy("e1", {1, 0, 1});
    enemy("e2", {2, 0, 2});
    map.trackedTag = "Enemy";
    map.target = &heroObject;
    heroObject.transform().setPosition({5, 0, 6});
    frames(2);
    EXPECT_EQ(map.markers().size(), 2u);
    EXPECT_EQ(mapObject.transform().position(), glm::vec3(5, map.height, 6));
}

} // namespace
} // namespace sky
