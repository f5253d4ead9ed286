/*
 * Checks the mini map's list of markers and the icons that go with them. Items get in through
 * addMarker() or by a tag at start, and leave through removeMarker() or by being destroyed. Icons
 * come from markerTemplate and are placed as frames run, so tests change the scene, run a frame
 * and only then look at an icon. With a panel, icons are its children and their local positions
 * are offsets from the target, scaled from range to mapRadius; without one they sit over their
 * items in the world.
 */
#include "KitTestWorld.h"
#include "TestTemplate.h"

#include "platform/kits/MiniMap.h"

namespace sky {
namespace {

class MiniMapTest : public test::KitTestWorld {
  protected:
    // Declared before map, whose initialiser adds the component to this object; members are
    // initialised in the order they are declared.
    SceneObject& mapObject = engine.createObject("map");
    MiniMap& map = mapObject.addComponent<MiniMap>();
};

TEST_F(MiniMapTest, KeepsOneMarkerPerItemUntilRemoved) {
    SceneObject& a = engine.createObject("a");
    SceneObject& b = engine.createObject("b");
    map.addMarker(a);
    map.addMarker(b);
    // Adding an item a second time leaves the list as it is, with the order of first adding kept.
    map.addMarker(a);
    EXPECT_EQ(map.markers(), (std::vector<SceneObject*>{&a, &b}));
    map.removeMarker(a);
    EXPECT_EQ(map.markers(), (std::vector<SceneObject*>{&b}));
    // Here the item is destroyed without a removeMarker() call, and the map has to drop its marker
    // by itself by the end of the next frame.
    engine.destroy(b);
    frames(1);
    EXPECT_TRUE(map.markers().empty()) << "a removed item has no marker";
}

TEST_F(MiniMapTest, MarkerIconsHoverOverTheirItemsAndGoWithTheirMarkers) {
    // The fill function does nothing, so each icon is a bare object; only its existence and place
    // matter here.
    map.markerTemplate = std::make_shared<test::TestTemplate>("Dot", [](SceneObject&) {});
    SceneObject& a = engine.createObject("a");
    a.transform().setPosition({3, 0, 4});
    map.addMarker(a);
    frames(1);
    SceneObject* icon = map.markerIcon(a);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->transform().position().x, 3.f);
    // The Ref turns false once the icon is destroyed. The plain pointer would dangle then and
    // could not be asked.
    Ref<SceneObject> iconRef = icon;
    map.removeMarker(a);
    frames(1);
    EXPECT_FALSE(iconRef);
}

TEST_F(MiniMapTest, FollowsItsTargetAndTracksTaggedObjectsAtStart) {
    enemy("e1", {1, 0, 1});
    enemy("e2", {2, 0, 2});
    // Tag, target and enemies are all set up before the first frame, since tagged objects are
    // collected when the map starts. The map takes x and z from its target but keeps its own
    // height.
    map.trackedTag = "Enemy";
    map.target = &heroObject;
    heroObject.transform().setPosition({5, 0, 6});
    frames(2);
    EXPECT_EQ(map.markers().size(), 2u);
    EXPECT_EQ(mapObject.transform().position(), glm::vec3(5, map.height, 6));
}

TEST_F(MiniMapTest, DrawsItemsOnItsPanelAroundTheTargetFixedNorthOrTurningWithTheView) {
    SceneObject& panel = engine.createObject("panel");
    SceneObject& camera = engine.createObject("camera");
    camera.transform().setEulerAngles({25.f, 90.f, 0.f}); // looking down toward +X
    map.markerTemplate = std::make_shared<test::TestTemplate>("Dot", [](SceneObject&) {});
    map.panel = &panel;
    map.view = &camera;
    map.target = &heroObject;
    // A range of 20 shown on a radius of 40 gives two panel units per world unit. north is 10 away
    // and lands at 20, east is 5 away and lands at 10. faraway is 200 away and would land at 400,
    // so it is held at the rim, 40 from the centre.
    map.range = 20.f;
    map.mapRadius = 40.f;
    heroObject.transform().setPosition({10, 0, 10});
    SceneObject& north = engine.createObject("north");
    // The height of 2 differs from the target's on purpose: only x and z count on the panel.
    north.transform().setPosition({10, 2, 20});
    SceneObject& east = engine.createObject("east");
    east.transform().setPosition({15, 0, 10});
    SceneObject& faraway = engine.createObject("faraway");
    faraway.transform().setPosition({10, 0, -190});
    for (SceneObject* item : {&north, &east, &faraway})
        map.addMarker(*item);
    const struct {
        bool turn;
        glm::vec2 north, east, faraway;
    } cases[] = {
        {false, {0, 20}, {10, 0}, {0, -40}},
        {true, {-20, 0}, {0, 10}, {40, 0}}, // the camera's way (+X) is up, north to the left
    };
    for (const auto& c : cases) {
        map.turnWithView = c.turn;
        frames(1);
        for (auto [item, expected] : {std::pair{&north, c.north}, {&east, c.east}, {&faraway, c.faraway}}) {
            SceneObject* icon = map.markerIcon(*item);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->parent(), &panel);
            const glm::vec3 at = icon->transform().localPosition();
            EXPECT_NEAR(glm::distance(glm::vec2(at), expected), 0.f, 1e-3f)
                << item->name() << (c.turn ? " turning" : " north up") << ": " << at.x << ", " << at.y;
        }
    }
    // The target now shares x and z with north, so that icon belongs at the centre, whichever way
    // the map is turned.
    heroObject.transform().setPosition({10, 0, 20});
    frames(1);
    EXPECT_NEAR(glm::length(glm::vec2(map.markerIcon(north)->transform().localPosition())), 0.f, 1e-3f)
        << "the followed target is the centre";
}

TEST_F(MiniMapTest, KeepsPlacingTheMarkersLeftWhileItemsMoveStopOrGoMidFight) {
    SceneObject& panel = engine.createObject("panel");
    map.markerTemplate = std::make_shared<test::TestTemplate>("Dot", [](SceneObject&) {});
    map.panel = &panel;
    map.target = &heroObject;
    // Range and radius are equal and the target stays at the origin, so panel positions are simply
    // the items' x and z and can be compared exactly.
    map.range = 10.f;
    map.mapRadius = 10.f;
    SceneObject& runner = engine.createObject("runner");
    SceneObject& sleeper = engine.createObject("sleeper");
    SceneObject& doomed = engine.createObject("doomed");
    runner.transform().setPosition({1, 0, 0});
    sleeper.transform().setPosition({0, 0, 2});
    doomed.transform().setPosition({3, 0, 0});
    for (SceneObject* item : {&runner, &sleeper, &doomed})
        map.addMarker(*item);
    // The icon is used without a null check, so this may only be asked about items that have one.
    const auto shownAt = [&](SceneObject& item) {
        return glm::vec2(map.markerIcon(item)->transform().localPosition());
    };
    frames(1);

    runner.transform().setPosition({4, 0, 0});
    frames(1);
    EXPECT_EQ(shownAt(runner), glm::vec2(4, 0)) << "an item that moved under a still map moves its marker";
    EXPECT_EQ(shownAt(sleeper), glm::vec2(0, 2));

    sleeper.setActive(false);
    Ref<SceneObject> doomedIcon = map.markerIcon(doomed);
    engine.destroy(doomed);
    // An object that never had a marker goes in the same step; its removal must not disturb the
    // list.
    engine.destroy(engine.createObject("bystander"));
    frames(2);
    EXPECT_EQ(map.markers(), (std::vector<SceneObject*>{&runner, &sleeper}))
        << "an inactive item keeps its marker";
    EXPECT_FALSE(doomedIcon) << "a removed item's icon goes with it";

    runner.transform().setPosition({-2, 0, 0});
    // sleeper is still inactive here, yet its marker has to follow it.
    sleeper.transform().setPosition({0, 0, -1});
    frames(1);
    EXPECT_EQ(shownAt(runner), glm::vec2(-2, 0)) << "markers left after a removal are still placed";
    EXPECT_EQ(shownAt(sleeper), glm::vec2(0, -1));

    // This time the icon is destroyed and not its item. The marker stays in the list, and the
    // frames that follow, one of them with the runner moved, must neither fail on the lost icon
    // nor make a new one.
    engine.destroy(*map.markerIcon(runner));
    frames(1);
    runner.transform().setPosition({1, 0, 1});
    frames(1);
    EXPECT_EQ(map.markers(), (std::vector<SceneObject*>{&runner, &sleeper}))
        << "an item whose icon went keeps its marker";
    EXPECT_EQ(map.markerIcon(runner), nullptr);
}

} // namespace
} // namespace sky
