#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EventList.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/data/JsonTemplate.h"
#include "tests/support/GameDataFolder.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

class Door : public Component {
  public:
    int width = 0;
    float speed = 0;
    std::string label;
    glm::vec3 hinge{0.f};
    Ref<SceneObject> frame;
    Ref<Door> twin;
    std::vector<Ref<SceneObject>> bolts;
    std::shared_ptr<const ObjectTemplate> key;
    EventList onOpen;
    std::vector<std::string> calls;

    void Open() { calls.push_back("Open"); }
    void OpenBy(int amount) { calls.push_back("OpenBy " + std::to_string(amount)); }
    void Say(std::string text) { calls.push_back("Say " + text); }

    static void describe(ComponentDescription<Door>& d) {
        d.field("width", &Door::width).field("speed", &Door::speed).field("label", &Door::label);
        d.field("hinge", &Door::hinge).field("frame", &Door::frame).field("twin", &Door::twin);
        d.field("bolts", &Door::bolts).field("key", &Door::key).field("onOpen", &Door::onOpen);
        d.operation("Open", &Door::Open).operation("OpenBy", &Door::OpenBy).operation("Say", &Door::Say);
    }
};

/// A data folder of its own in a temporary directory.
class SceneDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log().clear();
        registry.add<Door>("Door");
        data.write("scenes.json", R"({"scenes": ["Hall", "Broken", "Cellar"]})");
        data.write("scenes/Hall.json", R"({"objects": [
            {"name": "Wall", "tag": "Enemy", "layer": 8, "position": [1, 2, 3], "children": [
                {"name": "Bolt", "active": false}]},
            {"name": "Door", "components": [
                {"type": "Door", "width": 3, "speed": 1.5, "label": "front", "hinge": [0, 1, 0],
                 "frame": "Wall", "twin": "Door", "bolts": ["Wall/Bolt", "Wall"], "key": "Key",
                 "onOpen": [{"target": "Door", "component": "Door", "operation": "Open"},
                            {"target": "Door", "component": "Door", "operation": "OpenBy", "argument": 4},
                            {"target": "Door", "component": "Door", "operation": "Say"}]}]}
        ]})");
        data.write("scenes/Cellar.json", R"({"objects": [{"name": "Barrel"}]})");
        data.write("resources/Key.json",
                   R"({"name": "Key", "components": [{"type": "Door", "frame": "Key/Tooth"}],
            "children": [{"name": "Tooth"}]})");
        source = std::make_unique<JsonSceneSource>(data.path(), resources);
        engine.setSceneSource(source.get());
        registry.connect(engine);
    }
    std::string lastError() const {
        for (auto it = log().lines().rbegin(); it != log().lines().rend(); ++it)
            if (it->level == LogLevel::Error) return it->text;
        return "";
    }

    fixtures::GameDataFolder data;
    ComponentRegistry registry;
    Resources resources{data.path() / "resources", registry};
    std::unique_ptr<JsonSceneSource> source;
    Engine engine;
};

TEST_F(SceneDataTest, FieldsReferencesResourcesAndEventsComeFromTheData) {
    ASSERT_TRUE(engine.loadSceneNow("Hall"));
    SceneObject* wall = engine.findByName("Wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->tag(), "Enemy");
    EXPECT_EQ(wall->layer(), 8);
    EXPECT_EQ(wall->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(engine.findByPath("Wall/Bolt")->activeSelf());

    Door* door = engine.findComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->width, 3);
    EXPECT_FLOAT_EQ(door->speed, 1.5f);
    EXPECT_EQ(door->label, "front");
    EXPECT_EQ(door->hinge, glm::vec3(0, 1, 0));
    EXPECT_EQ(door->frame.get(), wall);
    EXPECT_EQ(door->twin.get(), door);
    ASSERT_EQ(door->bolts.size(), 2u);
    EXPECT_EQ(door->bolts[0].get(), engine.findByPath("Wall/Bolt"));

    door->onOpen.invoke(std::string("hello"));
    EXPECT_EQ(door->calls, (std::vector<std::string>{"Open", "OpenBy 4", "Say hello"}));

    ASSERT_NE(door->key, nullptr);
    SceneObject* copy = engine.instantiate(*door->key);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Key(Clone)");
    // A reference inside a template points into the copy, not into the stored template.
    EXPECT_EQ(copy->getComponent<Door>()->frame.get(), copy->child("Tooth"));
}

TEST_F(SceneDataTest, ScheduledOperationsAreFoundByTheirRegisteredName) {
    ASSERT_TRUE(engine.loadSceneNow("Hall"));
    Door* door = engine.findComponent<Door>();
    door->schedule("Open", 0.1f);
    door->schedule("Slam", 0.1f);
    for (int i = 0; i < 10; ++i)
        engine.tick(1.f / 60);
    EXPECT_EQ(door->calls, std::vector<std::string>{"Open"});
    EXPECT_TRUE(log().contains("Scheduled operation 'Slam' not found on 'Door'"));
}

struct BrokenCase {
    const char* scene;
    const char* message;
};

class BrokenSceneTest : public SceneDataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, FailsWithAClearMessageAndKeepsTheCurrentScene) {
    ASSERT_TRUE(engine.loadSceneNow("Cellar"));
    data.write("scenes/Broken.json", GetParam().scene);
    engine.loadScene("Broken");
    engine.tick(1.f / 60);
    EXPECT_EQ(engine.activeScene(), "Cellar");
    EXPECT_NE(engine.findByName("Barrel"), nullptr);
    EXPECT_EQ(lastError(), std::string("Scene 'Broken' could not be loaded: ") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{R"({"objects": [{"name": "A", "components": [{"type": "Window"}]}]})",
                   "scenes/Broken.json: A: unknown component type 'Window'"},
        BrokenCase{
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Door", "colour": 1}]}]}]})",
            "scenes/Broken.json: A/B: unknown field 'colour' of component Door"},
        BrokenCase{R"({"objects": [{"name": "A", "components": [{"type": "Door", "width": "wide"}]}]})",
                   "scenes/Broken.json: A: Door.width: expected a whole number"},
        BrokenCase{
            R"({"objects": [{"name": "A", "components": [{"type": "Door", "frame": "Nowhere/Else"}]}]})",
            "scenes/Broken.json: A: Door.frame: no object at path 'Nowhere/Else'"},
        BrokenCase{
            R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Door", "twin": "A"}]}]})",
            "scenes/Broken.json: B: Door.twin: the object at 'A' has no such component"},
        BrokenCase{R"({"objects": [{"name": "A", "components": [{"type": "Door", "key": "../secrets"}]}]})",
                   "resource path '../secrets' leaves the resources"},
        BrokenCase{
            R"({"objects": [{"name": "A", "components": [{"type": "Door", "onOpen": [{"target": "A", "component": "Door", "operation": "Fly"}]}]}]})",
            "scenes/Broken.json: A: Door.onOpen: Door has no operation 'Fly'"},
        BrokenCase{R"({"objects": [{"name": "A", "colour": "red"}]})",
                   "scenes/Broken.json: A: unknown key 'colour'"},
        BrokenCase{R"({"objects": [{"tag": "Enemy"}]})",
                   "scenes/Broken.json: top level: object without a name"},
        BrokenCase{R"({"objects": [{"name": "A", "position": [1, 2]}]})",
                   "scenes/Broken.json: A: position: expected [x, y, z]"},
        BrokenCase{R"({"objects": )", "scenes/Broken.json: is not valid JSON"}));

} // namespace
} // namespace sky
