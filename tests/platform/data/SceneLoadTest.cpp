/*
 * Loads scenes and templates from JSON written into a temporary folder, then checks the objects
 * that result or the error that is logged. The fixture writes the files, gives the engine a
 * JsonSceneSource and connects the registry, whose type names link the JSON to the component
 * classes below. Tests load a scene by name, then read the outcome back from the engine and from
 * the shared log. A test that needs an extra or broken file writes it before asking for it.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EventList.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/data/JsonTemplate.h"
#include "platform/data/ObjectBuilder.h"
#include "tests/support/GameDataFolder.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// Has fields for the kinds of value the Hall scene sets, from plain numbers to references, a
// template and events. Its operations append to `calls`, so a test can check which ones ran, in
// what order and with what argument.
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

    // These strings are the names the JSON must use. A key not registered here fails the load, as
    // 'colour' does in the broken cases, and `calls` is left out because only the operations fill
    // it.
    static void describe(ComponentDescription<Door>& d) {
        d.field("width", &Door::width).field("speed", &Door::speed).field("label", &Door::label);
        d.field("hinge", &Door::hinge).field("frame", &Door::frame).field("twin", &Door::twin);
        d.field("bolts", &Door::bolts).field("key", &Door::key).field("onOpen", &Door::onOpen);
        d.operation("Open", &Door::Open).operation("OpenBy", &Door::OpenBy).operation("Say", &Door::Say);
    }
};

/// Copies a template as soon as it is made, as a level grid builder does.
class Spawner : public Component {
  public:
    std::shared_ptr<const ObjectTemplate> copyOf;

    static void describe(ComponentDescription<Spawner>& d) { d.field("copyOf", &Spawner::copyOf); }

  protected:
    // Runs while the object holding it is still being made, so a `copyOf` that leads back to the
    // same template asks for a copy inside the making of a copy.
    void onCreate() override {
        if (copyOf) engine().instantiate(*copyOf);
    }
};

/// A data folder of its own in a temporary directory.
class SceneDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Lines from an earlier test would otherwise be picked up by lastError().
        log().clear();
        registry.add<Door>("Door");
        registry.add<Spawner>("Spawner");
        // Broken is listed but gets no file here; the tests that load it write their own.
        data.write("scenes.json", R"({"scenes": ["Hall", "Broken", "Cellar"]})");
        // References are paths from a root object, so "Wall/Bolt" must be found although Bolt is
        // inactive, and the door's "twin" names the door's own object. Of the three events,
        // "OpenBy" carries a fixed argument, while "Say" has none and so receives the text given
        // to invoke().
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
        // The path "Key/Tooth" starts at the template's own root, not at an object of the scene.
        data.write("resources/Key.json",
                   R"({"name": "Key", "components": [{"type": "Door", "frame": "Key/Tooth"}],
            "children": [{"name": "Tooth"}]})");
        source = std::make_unique<JsonSceneSource>(data.path(), resources);
        engine.setSceneSource(source.get());
        registry.connect(engine);
    }
    /// The Hall as its data describes it: the wall's own fields and the door's fields, references
    /// and events, the event called with `said`. Call through ASSERT_NO_FATAL_FAILURE.
    void expectHallBuilt(const std::string& said, Door*& door) {
        SceneObject* wall = engine.findByName("Wall");
        door = engine.findComponent<Door>();
        // A failed ASSERT returns from this helper only, so a caller that does not check for it
        // would go on with a null door.
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(wall->tag(), "Enemy");
        EXPECT_EQ(wall->layer(), 8);
        EXPECT_EQ(wall->transform().position(), glm::vec3(1, 2, 3));
        EXPECT_FALSE(engine.findByPath("Wall/Bolt")->activeSelf());
        EXPECT_EQ(door->width, 3);
        EXPECT_FLOAT_EQ(door->speed, 1.5f);
        EXPECT_EQ(door->label, "front");
        EXPECT_EQ(door->hinge, glm::vec3(0, 1, 0));
        EXPECT_EQ(door->frame.get(), wall);
        EXPECT_EQ(door->twin.get(), door);
        ASSERT_EQ(door->bolts.size(), 2u);
        EXPECT_EQ(door->bolts[0].get(), engine.findByPath("Wall/Bolt"));
        // The exact comparison also shows that the door is new: one kept from an earlier load
        // would already hold three calls and end with six.
        door->onOpen.invoke(said);
        EXPECT_EQ(door->calls, (std::vector<std::string>{"Open", "OpenBy 4", "Say " + said}));
    }
    std::string lastError() const {
        // Searches from the newest line back, so the latest error wins. An empty result means that
        // no error was logged.
        for (auto it = log().lines().rbegin(); it != log().lines().rend(); ++it)
            if (it->level == LogLevel::Error) return it->text;
        return "";
    }

    fixtures::GameDataFolder data;
    ComponentRegistry registry;
    // Built from `data` and `registry`, so it must be declared after them. `engine` comes after
    // `source` for a similar reason: it is destroyed first, while the source it was given still
    // exists.
    Resources resources{data.path() / "resources", registry};
    std::unique_ptr<JsonSceneSource> source;
    Engine engine;
};

TEST_F(SceneDataTest, FieldsReferencesResourcesAndEventsComeFromTheData) {
    ASSERT_TRUE(engine.loadSceneNow("Hall"));
    Door* door = nullptr;
    ASSERT_NO_FATAL_FAILURE(expectHallBuilt("hello", door));

    ASSERT_NE(door->key, nullptr);
    SceneObject* copy = engine.instantiate(*door->key);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Key(Clone)");
    // A reference inside a template points into the copy, not into the stored template.
    EXPECT_EQ(copy->getComponent<Door>()->frame.get(), copy->child("Tooth"));
}

// Later loads repeat the first build rather than reading the data again: they must still give
// new objects whose references point among themselves.
TEST_F(SceneDataTest, ASceneLoadedAgainAndATemplateCopiedAgainAreBuiltAfresh) {
    std::vector<const Door*> doors;
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        // Loads Hall, Cellar, Hall, so the second Hall is built after another scene has taken its
        // place.
        ASSERT_TRUE(engine.loadSceneNow(load == 1 ? "Cellar" : "Hall"));
        if (load == 1) continue;
        Door* door = nullptr;
        ASSERT_NO_FATAL_FAILURE(expectHallBuilt("again", door));
        doors.push_back(door);
        // Two copies per load cover both the first build of the template and a repeat of it; each
        // copy must refer to its own Tooth.
        for (int copy = 0; copy < 2; ++copy) {
            SceneObject* key = engine.instantiate(*door->key);
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->getComponent<Door>()->frame.get(), key->child("Tooth"));
        }
    }
    EXPECT_EQ(doors.size(), 2u);
}

TEST_F(SceneDataTest, AReferenceThatDoesNotResolveFailsEveryLoadAlike) {
    data.write("scenes/Broken.json", R"({"objects": [{"name": "Door", "components": [
        {"type": "Door", "width": 2, "frame": "Nowhere"}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("Cellar"));
    // The second attempt must fail with the same message as the first, and Cellar's Barrel must
    // outlast both.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(engine.loadSceneNow("Broken"));
        EXPECT_EQ(lastError(), "Scene 'Broken' could not be loaded: scenes/Broken.json: Door: "
                               "Door.frame: no object at path 'Nowhere'");
        EXPECT_NE(engine.findByName("Barrel"), nullptr);
    }
}

TEST_F(SceneDataTest, ScheduledOperationsAreFoundByTheirRegisteredName) {
    ASSERT_TRUE(engine.loadSceneNow("Hall"));
    Door* door = engine.findComponent<Door>();
    // Ten ticks of 1/60 s add up to about 0.167 s, enough to pass the 0.1 s delay. "Slam" is not
    // registered, so it only produces a log line.
    door->schedule("Open", 0.1f);
    door->schedule("Slam", 0.1f);
    for (int i = 0; i < 10; ++i)
        engine.tick(1.f / 60);
    EXPECT_EQ(door->calls, std::vector<std::string>{"Open"});
    EXPECT_TRUE(log().contains("Scheduled operation 'Slam' not found on 'Door'"));
}

int countNamed(const Engine& engine, const std::string& name) {
    int count = 0;
    engine.forEachObject([&](SceneObject& o) {
        count += o.name() == name;
        return true;
    });
    return count;
}

TEST_F(SceneDataTest, ATemplateWhoseCopyCopiesItAgainIsCopiedOnceAndTheLoopLogged) {
    // Loop asks for itself, while Ping and Pong ask for each other. Copying Ping makes a Pong,
    // whose Spawner asks for Ping again while the first Ping is still being made; that request is
    // refused, leaving one clone of each and an error naming Ping. Lock copies Key, which has no
    // Spawner, so the chain ends without an error.
    data.write("resources/Loop.json",
               R"({"name": "Loop", "components": [{"type": "Spawner", "copyOf": "Loop"}]})");
    data.write("resources/Ping.json",
               R"({"name": "Ping", "components": [{"type": "Spawner", "copyOf": "Pong"}]})");
    data.write("resources/Pong.json",
               R"({"name": "Pong", "components": [{"type": "Spawner", "copyOf": "Ping"}]})");
    data.write("resources/Lock.json",
               R"({"name": "Lock", "components": [{"type": "Spawner", "copyOf": "Key"}]})");
    ASSERT_TRUE(engine.loadSceneNow("Cellar"));
    // `refused` names the template in the expected error, or is null when no error is expected.
    struct Case {
        const char* path;
        std::vector<std::pair<std::string, int>> clones;
        const char* refused;
    };
    for (const Case& c : {
             Case{"Loop", {{"Loop(Clone)", 1}}, "Loop"},
             Case{"Ping", {{"Ping(Clone)", 1}, {"Pong(Clone)", 1}}, "Ping"},
             // Copying another template while being made is ordinary.
             Case{"Lock", {{"Lock(Clone)", 1}, {"Key(Clone)", 1}}, nullptr},
         }) {
        SCOPED_TRACE(c.path);
        log().clear();
        ASSERT_NE(engine.instantiate(*resources.get<ObjectTemplate>(c.path)), nullptr);
        for (const auto& [name, count] : c.clones)
            EXPECT_EQ(countNamed(engine, name), count) << name;
        const std::string refusal = c.refused
                                        ? std::string("Template '") + c.refused +
                                              "' is not copied: a copy of it asks for another copy of it as "
                                              "it is made"
                                        : "";
        EXPECT_EQ(lastError(), refusal);
        // Removes the clones but spares Barrel, so the next case starts from the plain scene.
        for (const auto& root : engine.roots())
            if (root->name() != "Barrel") engine.destroy(*root);
        engine.tick(1.f / 60);
    }
}

// `message` leaves out the opening words about scene 'Broken', which the test puts in front of
// each case.
struct BrokenCase {
    std::string scene;
    std::string message;
};

/// An object nested `depth` levels deep: A, with a child A, with a child A, ...
std::string nestedObjects(int depth) {
    // For depth 3 the first loop opens two objects with a children list, the innermost A follows,
    // and the second loop closes those two. The last "]}" closes the objects list and the top
    // level.
    std::string text = R"({"objects": [)";
    for (int i = 1; i < depth; ++i)
        text += R"({"name": "A", "children": [)";
    text += R"({"name": "A"})";
    for (int i = 1; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

class BrokenSceneTest : public SceneDataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, FailsWithAClearMessageAndKeepsTheCurrentScene) {
    ASSERT_TRUE(engine.loadSceneNow("Cellar"));
    data.write("scenes/Broken.json", GetParam().scene);
    // Takes the route of a request followed by a tick, where the tests above use loadSceneNow().
    engine.loadScene("Broken");
    engine.tick(1.f / 60);
    EXPECT_EQ(engine.activeScene(), "Cellar");
    EXPECT_NE(engine.findByName("Barrel"), nullptr);
    EXPECT_EQ(lastError(), std::string("Scene 'Broken' could not be loaded: ") + GetParam().message);
}

// The numbers sit just past a limit: 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits,
// -2147483649 is one below the smallest int, and 1e39 exceeds the largest float, about 3.4e38. The
// two nesting cases reach different limits. With 65 objects the JSON is 131 levels deep (the top
// object, its list, 65 objects and 64 children lists), under the 200 allowed, so the limit on
// children answers; 20000 objects exceed the 200 first. The message spells out 64, so it must
// change along with kMaxDepth.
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
        BrokenCase{R"({"objects": )", "scenes/Broken.json: is not valid JSON"},
        BrokenCase{
            R"({"objects": [{"name": "A", "components": [{"type": "Door", "width": 4294967297}]}]})",
            "scenes/Broken.json: A: Door.width: 4294967297 is out of range (-2147483648 to 2147483647)"},
        BrokenCase{
            R"({"objects": [{"name": "A", "components": [{"type": "Door", "width": -2147483649}]}]})",
            "scenes/Broken.json: A: Door.width: -2147483649 is out of range (-2147483648 to 2147483647)"},
        BrokenCase{R"({"objects": [{"name": "A", "components": [{"type": "Door", "speed": 1e39}]}]})",
                   "scenes/Broken.json: A: Door.speed: 1e+39 is out of range (a finite float)"},
        BrokenCase{R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
                   "scenes/Broken.json: A: position: -1e+39 is out of range (a finite float)"},
        BrokenCase{
            R"({"objects": [{"name": "A", "components": [{"type": "Door", "onOpen": [{"target": "A", "component": "Door", "operation": "OpenBy", "argument": 99999999999}]}]}]})",
            "scenes/Broken.json: A: Door.onOpen: 99999999999 is out of range (-2147483648 to 2147483647)"},
        BrokenCase{nestedObjects(ObjectBuilder::kMaxDepth + 1),
                   "scenes/Broken.json: A: children nest deeper than 64 levels"},
        BrokenCase{nestedObjects(20000), "scenes/Broken.json: nests deeper than 200 levels"}));

} // namespace
} // namespace sky
