/*
 * Compiles a small scene and template from JSON with one engine, loads them with another, and
 * checks the objects built. When a compiled file can't be used, the JSON must be read instead and
 * the log must say why. Where both forms would build alike, a test changes the label in the JSON
 * after compiling, so the label on the loaded Gate tells which form was read. compile must
 * therefore run before a file is relabelled or spoiled. The last test feeds cut and altered bytes
 * straight to the decoder.
 */
#include "platform/core/Engine.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/data/CompiledDataFolder.h"
#include "platform/data/CompiledDataFormat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EventList.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/data/JsonTemplate.h"
#include "tests/support/GameDataFolder.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sky {
namespace {

class Gate : public Component {
  public:
    std::string label;
    glm::vec3 hinge{0.f};
    Ref<SceneObject> frame;
    std::shared_ptr<const ObjectTemplate> key;
    EventList onOpen;
    std::vector<std::string> calls;

    void Open() { calls.push_back("Open"); }

    static void describe(ComponentDescription<Gate>& d) {
        d.field("label", &Gate::label).field("hinge", &Gate::hinge).field("frame", &Gate::frame);
        d.field("key", &Gate::key).field("onOpen", &Gate::onOpen).operation("Open", &Gate::Open);
    }
};

// Never placed in a scene; registering it is enough to make a registry differ from the one used
// for loading.
class Spare : public Component {};

// Same length as each other, so that a test can change a JSON file without changing its size.
constexpr const char* kFront = "front";
constexpr const char* kOther = "OTHER";

// Covers the kinds of data a compiled scene must carry: a tag, a layer, a placement, an inactive
// child, a disabled component, a reference by name, a template and an event bound to an operation.
std::string hallScene(const char* label) {
    return std::string(R"({"objects": [
        {"name": "Wall", "tag": "Enemy", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "children": [{"name": "Bolt", "active": false, "scale": [2, 2, 2]}]},
        {"name": "Gate", "components": [
            {"type": "Gate", "enabled": false, "label": ")") +
           label + R"(", "hinge": [0, 1.5, 0], "frame": "Wall", "key": "Key",
             "onOpen": [{"target": "Gate", "component": "Gate", "operation": "Open"}]}]}]})";
}

/// A data folder, compiled by one engine as the build does, then read by another as the game does.
class CompiledDataTest : public ::testing::Test {
  public:
    void SetUp() override {
        log().clear();
        registry.add<Gate>("Gate");
        data.write("scenes.json", R"({"scenes": ["Hall"]})");
        data.write("scenes/Hall.json", hallScene(kFront));
        data.write("resources/Key.json",
                   std::string(R"({"name": "Key", "components": [{"type": "Gate", "label": ")") + kFront +
                       R"(", "frame": "Key/Tooth"}], "children": [{"name": "Tooth"}]})");
    }

    /// Writes the compiled forms of the scene and the template, as made by the registry.
    void compile(const ComponentRegistry& with) {
        Engine builder;
        // Neither this nor the scene source is given a compiled folder, so both read the JSON.
        Resources resources(data.path() / "resources", with);
        JsonSceneSource scenes(data.path(), resources);
        std::vector<std::unique_ptr<SceneObject>> roots;
        // Building comes first because recorded() is read afterwards to get what is written out.
        ASSERT_TRUE(scenes.build("Hall", builder, roots));
        const CompiledDataFolder out(compiled.path(), with);
        std::string error;
        ASSERT_TRUE(
            out.write("scenes/Hall.json", data.path() / "scenes/Hall.json", *scenes.recorded("Hall"), error))
            << error;
        JsonTemplate key("Key", resources.json("Key"), resources);
        ASSERT_NE(key.build(builder), nullptr);
        // A template is written as a list holding exactly one object; a list of another length is
        // refused on loading.
        ASSERT_TRUE(
            out.write("resources/Key.json", data.path() / "resources/Key.json", {*key.recorded()}, error))
            << error;
    }

    /// Rewrites the JSON file with the other label, keeping its size and time of change: only
    /// what is read says which form was used.
    void relabelKeepingStamp(const std::string& file) {
        const auto path = data.path() / file;
        // Taken before the rewrite, which would change it, and put back afterwards.
        const auto modified = std::filesystem::last_write_time(path);
        std::string text(readWholeFile(path).text());
        // Both labels have five letters, so the file size stays the same. Only the first
        // occurrence is replaced, and each data file holds just one.
        text.replace(text.find(kFront), 5, kOther);
        data.write(file, text);
        std::filesystem::last_write_time(path, modified);
    }

    Gate& loadHall() {
        // Unlike in compile, the folder is passed here, so the compiled form is tried first.
        scenes = std::make_unique<JsonSceneSource>(data.path(), resources, &folder);
        engine.setSceneSource(scenes.get());
        registry.connect(engine);
        // EXPECT is used because ASSERT needs a function returning void. If no Gate is found, the
        // test records a failure and then dereferences null.
        EXPECT_TRUE(engine.loadSceneNow("Hall"));
        Gate* gate = engine.findComponent<Gate>();
        EXPECT_NE(gate, nullptr);
        return *gate;
    }

    // Counts the log lines saying that a compiled file was passed over. With an empty name it
    // counts them for whatever file they concern.
    [[nodiscard]] int fallbackLines(const std::string& about = "") const {
        int count = 0;
        for (const auto& line : log().lines())
            count += line.text.starts_with("Compiled data for " + about);
        return count;
    }

    // The order of these members matters: folder needs compiled and registry, and resources needs
    // data, registry and folder. The engine comes last so that it is destroyed first, while the
    // scene source it was given still exists.
    fixtures::GameDataFolder data;
    fixtures::TempDirectory compiled;
    ComponentRegistry registry;
    CompiledDataFolder folder{compiled.path(), registry};
    Resources resources{data.path() / "resources", registry, &folder};
    std::unique_ptr<JsonSceneSource> scenes;
    Engine engine;
};

TEST_F(CompiledDataTest, TheCompiledFormBuildsTheSceneAndTemplateWithoutReadingTheirJson) {
    compile(registry);
    relabelKeepingStamp("scenes/Hall.json");
    relabelKeepingStamp("resources/Key.json");

    Gate& gate = loadHall();
    EXPECT_EQ(fallbackLines(), 0);
    // The JSON now says OTHER, so this label can only come from the compiled file.
    EXPECT_EQ(gate.label, kFront);
    EXPECT_FALSE(gate.enabled());
    EXPECT_EQ(gate.hinge, glm::vec3(0, 1.5f, 0));
    SceneObject* wall = engine.findByName("Wall");
    ASSERT_NE(wall, nullptr);
    // The JSON names the frame as text; after loading, it must point to the Wall object of this
    // very scene.
    EXPECT_EQ(gate.frame.get(), wall);
    EXPECT_EQ(wall->tag(), "Enemy");
    EXPECT_EQ(wall->layer(), 8);
    EXPECT_EQ(wall->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(wall->transform().eulerAngles().y, 90.f, 1e-3f);
    SceneObject* bolt = engine.findByPath("Wall/Bolt");
    ASSERT_NE(bolt, nullptr);
    EXPECT_FALSE(bolt->activeSelf());
    EXPECT_EQ(bolt->transform().localScale(), glm::vec3(2, 2, 2));
    // The Gate is disabled, yet an event still calls its operation.
    gate.onOpen.invoke();
    EXPECT_EQ(gate.calls, std::vector<std::string>{"Open"});

    ASSERT_NE(gate.key, nullptr);
    EXPECT_EQ(gate.key->name(), "Key");
    SceneObject* copy = engine.instantiate(*gate.key);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Gate>()->label, kFront);
    // The reference written as Key/Tooth must lead to the copy's own child, not to an object
    // outside the copy.
    EXPECT_EQ(copy->getComponent<Gate>()->frame.get(), copy->child("Tooth"));
}

// One way of making a compiled file unusable, with the reason expected in the log. spoil takes the
// base fixture because the derived one is declared only below, so the cases cast back to it.
struct Fallback {
    const char* name;
    std::function<void(CompiledDataTest&)> spoil;
    const char* line;

    // Lets GoogleTest print the case by name instead of as raw bytes.
    friend void PrintTo(const Fallback& c, std::ostream* out) { *out << c.name; }
};

class CompiledFallbackTest : public CompiledDataTest, public ::testing::WithParamInterface<Fallback> {
  public:
    // Compiles again over the usable files with one more component type registered. The data is
    // the same, but the loading registry no longer matches the one that wrote it.
    void compileWithAnotherRegistry() {
        ComponentRegistry other;
        other.add<Gate>("Gate");
        other.add<Spare>("Spare");
        compile(other);
    }
    void cutShort() {
        const auto file = compiled.path() / "scenes/Hall.skyc";
        // Takes off the last 3 bytes, so the beginning of the file is still intact.
        std::filesystem::resize_file(file, std::filesystem::file_size(file) - 3);
    }
    // The labels are equally long, so the added newline makes the file one byte larger; the change
    // shows even if the time of change happens to be the same.
    void changeJson() { data.write("scenes/Hall.json", hallScene(kOther) + "\n"); }
    void removeCompiled() { std::filesystem::remove(compiled.path() / "scenes/Hall.skyc"); }
    void writeAnotherFormat() { std::ofstream(compiled.path() / "scenes/Hall.skyc") << "SKYDATA0 and more"; }
};

// Whatever is wrong with the compiled file, the JSON is read, and one line says why.
TEST_P(CompiledFallbackTest, TheJsonIsReadWithOneLineSayingWhy) {
    const Fallback& c = GetParam();
    compile(registry);
    c.spoil(*this);
    std::string expected = kFront;
    // Only this case alters the JSON. In the others both forms carry the same label, and the log
    // line alone shows that the JSON was read.
    if (std::string(c.name) == "stale") expected = kOther;

    EXPECT_EQ(loadHall().label, expected);
    EXPECT_EQ(fallbackLines("scenes/Hall.json"), 1);
    EXPECT_TRUE(
        log().contains(std::string("Compiled data for scenes/Hall.json ") + c.line + "; reading the JSON"))
        << log().lines().back().text;
    // Read from the JSON once, the scene is not looked for in compiled form again.
    ASSERT_TRUE(engine.loadSceneNow("Hall"));
    // A second line here would mean that the compiled file had been tried again.
    EXPECT_EQ(fallbackLines("scenes/Hall.json"), 1);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
// The name "stale" also selects the expected label in the test body.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledFallbackTest,
    ::testing::Values(
        Fallback{"missing",
                 [](CompiledDataTest& t) { static_cast<CompiledFallbackTest&>(t).removeCompiled(); },
                 "is missing"},
        Fallback{"stale", [](CompiledDataTest& t) { static_cast<CompiledFallbackTest&>(t).changeJson(); },
                 "is stale"},
        Fallback{
            "other_build",
            [](CompiledDataTest& t) { static_cast<CompiledFallbackTest&>(t).compileWithAnotherRegistry(); },
            "is from another build"},
        Fallback{"cut_short", [](CompiledDataTest& t) { static_cast<CompiledFallbackTest&>(t).cutShort(); },
                 "is damaged (cut short)"},
        Fallback{"another_format",
                 [](CompiledDataTest& t) { static_cast<CompiledFallbackTest&>(t).writeAnotherFormat(); },
                 "is from another build (another format)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompiledDataTest, ACompiledTemplateOfOtherThanOneObjectIsReadFromItsJson) {
    compile(registry);
    std::string error;
    const auto recorded = CompiledDataFormat::decode(
        readWholeFile(compiled.path() / "resources/Key.skyc").text(), registry, error);
    ASSERT_TRUE(recorded) << error;
    // The same valid object twice: the file decodes well and is wrong only in its count.
    const std::vector<CompiledObject> two{recorded->objects.front(), recorded->objects.front()};
    ASSERT_TRUE(folder.write("resources/Key.json", data.path() / "resources/Key.json", two, error)) << error;
    // Size and time stay as they were when the file was written, so the refusal is for the count
    // and not for being stale, while the new label shows that the JSON was read.
    relabelKeepingStamp("resources/Key.json");

    const auto key = resources.get<ObjectTemplate>("Key");
    EXPECT_TRUE(
        log().contains("Compiled data for resources/Key.json is damaged (not one object); reading the JSON"));
    SceneObject* copy = engine.instantiate(*key);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Gate>()->label, kOther);
}

// Every prefix of a compiled file and every single flipped byte is refused or read, never
// crashes, never reads past the end, never allocates without bound (the sanitizers watch).
TEST_F(CompiledDataTest, DamagedBytesAreRefusedWithoutHarm) {
    compile(registry);
    const FileRead read = readWholeFile(compiled.path() / "scenes/Hall.skyc");
    ASSERT_TRUE(read.ok());
    const std::string whole(read.text());
    std::string error;
    // The undamaged bytes must decode first, or the refusals below would prove nothing.
    ASSERT_TRUE(CompiledDataFormat::decode(whole, registry, error)) << error;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // Cleared each time so that every prefix has to give a reason of its own.
        error.clear();
        EXPECT_FALSE(CompiledDataFormat::decode(std::string_view(whole).substr(0, length), registry, error));
        EXPECT_FALSE(error.empty());
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string damaged = whole;
        // Inverts all eight bits of one byte, so 0x41 becomes 0xBE. The result is not checked,
        // because a changed byte, such as one inside a text, may still decode.
        damaged[at] = static_cast<char>(damaged[at] ^ 0xff);
        (void)CompiledDataFormat::decode(damaged, registry, error);
    }
}

} // namespace
} // namespace sky
