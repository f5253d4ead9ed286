/*
 * Plays a small model viewer scene, written out as JSON, frame by frame and checks how its camera
 * orbits, pans, glides and resets and how its models and materials are swapped. SetUp writes the
 * scene, model templates and materials, starts the scene and runs one frame, so a test begins with
 * Alien10 shown and the camera at its start pose. The tests then drive the pointer, keys and
 * toggles or call the components directly, run frames and read the result back from the scene. A
 * frame lasts an eighth of a second, so eight make one second.
 */
#include "game/common/GameManager.h"
#include "game/world/OrbitCamera2.h"
#include "game/world/SpawnAlien.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/support/WorldFixture.h"

#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <source_location>

namespace sky::test {
namespace {

// The stand is at (0, 1, 0) and the camera starts 4 units behind it. Alien10 is a capsule body
// with a sphere head: its box spans y 0..3 and x, z -0.5..0.5. Alien7 is one box of side 2.
constexpr const char* kViewer = R"({"objects": [
    {"name": "Main Camera", "position": [0, 1, -4], "components": [
        {"type": "Camera"}, {"type": "OrbitCamera2", "target": "Stand"}]},
    {"name": "Stand", "position": [0, 1, 0]},
    {"name": "Canvas", "children": [
        {"name": "Speed", "components": [{"type": "Slider", "minValue": 0, "maxValue": 90,
            "onValueChanged": [{"target": "Main Camera", "component": "OrbitCamera2", "operation": "turnSpeedf"}]}]},
        {"name": "Turntable", "components": [{"type": "Toggle", "isOn": false,
            "onValueChanged": [{"target": "Main Camera", "component": "OrbitCamera2", "operation": "changeState"}]}]},
        {"name": "AutoFrame", "components": [{"type": "Toggle", "isOn": true}]},
        {"name": "Wireframe", "components": [{"type": "Toggle", "isOn": false,
            "onValueChanged": [{"target": "Viewer", "component": "SpawnAlien", "operation": "OnTogglePushed"}]}]}]},
    {"name": "Viewer", "components": [{"type": "GameManager"}, {"type": "SpawnAlien"}]}]})";

// The framing test relies on these numbers: the body capsule sits at y 1 and covers y 0..2, and
// the head sphere sits at 1 + 1.5 = 2.5 and covers 2..3, which together give the box of y 0..3.
constexpr const char* kAlien10 = R"({"name": "Alien10", "position": [0, 1, 0], "components": [
    {"type": "SkinnedMeshRenderer", "material": "Materials/Alien10Mat",
     "bones": ["Alien10/Body", "Alien10/Head"], "boneShapes": ["Capsule", "Sphere"]}],
    "children": [{"name": "Body"}, {"name": "Head", "position": [0, 1.5, 0]}]})";

constexpr const char* kAlien7 = R"({"name": "Alien7", "position": [0, 1, 0], "scale": [2, 2, 2],
    "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "Materials/Alien7Mat"}]})";

class ModelViewerTest : public fixtures::WorldFixture {
  protected:
    // The files are written before start, because the scene and the first model are loaded from
    // them.
    void SetUp() override {
        WorldFixture::SetUp();
        data.write("scenes/Viewer.json", kViewer);
        data.write("resources/Alien10.json", kAlien10);
        data.write("resources/Alien7.json", kAlien7);
        // Neither this template nor Alien99 names a material, so whatever material their clones
        // show was assigned by the spawner.
        data.write("resources/Alienx.json",
                   R"({"name": "Alienx", "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]})");
        data.write("resources/Alien99.json",
                   R"({"name": "Alien99", "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]})");
        for (const char* material : {"Alien10Mat", "Alien7Mat", "AlienMat", "Wireframe"})
            data.write(std::string("resources/Materials/") + material + ".json",
                       R"({"color": [1, 0, 0, 1]})");
        // A file under the material's path that is not a material.
        data.write("resources/Materials/Alien99Mat.json", R"([1, 2, 3])");
        start("Viewer");
        // One frame lets the components start, after which the first model's clone exists.
        runtime.frames(1);
    }

    // These accessors look the object up again on every call and dereference the result unchecked,
    // so a test may use them just for names that are in the scene at that moment.
    OrbitCamera2& orbit() { return *find("Main Camera")->getComponent<OrbitCamera2>(); }
    SpawnAlien& spawner() { return *find("Viewer")->getComponent<SpawnAlien>(); }
    Transform& camera() { return find("Main Camera")->transform(); }
    Input& input() { return runtime->input(); }
    Toggle& toggle(const std::string& name) { return *find(name)->getComponent<Toggle>(); }
    // Finds the model by its instance name, which is the template's name plus "(Clone)". The clone
    // must exist; a renderer that holds no material gives "none".
    std::string materialOf(const std::string& model) {
        const auto& material = find(model + "(Clone)")->getComponentInChildren<Renderer>()->material;
        return material ? material->name : "none";
    }
    // Angle in degrees between the view direction and world up: 0 looks straight up, 90 is level
    // and 180 looks straight down. The clamp matters because rounding can push the dot product
    // just past 1, where acos returns NaN.
    float tilt() {
        return glm::degrees(
            std::acos(glm::clamp(glm::dot(camera().forward(), glm::vec3(0, 1, 0)), -1.f, 1.f)));
    }
    // Holds the button down for exactly one frame in which the pointer moves. The release comes
    // after the frame, so the frame sees button and motion together. Ten pixels make one axis
    // unit.
    void frameWithPointer(int button, glm::vec2 pixels) {
        input().pressPointer(button);
        input().movePointer(pixels);
        runtime.frames(1);
        input().releasePointer(button);
    }

    const glm::vec3 stand{0, 1, 0};
    const glm::vec3 home{0, 1, -4};
};

// The default argument is evaluated where the function is called, so a failure reports the line of
// the test and not the line of this helper.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f,
                std::source_location where = std::source_location::current()) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.f, tolerance)
        << "line " << where.line() << ": " << actual.x << " " << actual.y << " " << actual.z;
}

// The scene's JSON gives the slider a range of 0 to 90 but no value, so the 30 has to come from
// code that ran at the start. The same holds for the first model, which no test code has selected
// here.
TEST_F(ModelViewerTest, StartsLookingAtTheStandWithTheTurntableSliderAtThirty) {
    expectNear(camera().forward(), {0, 0, 1});
    EXPECT_EQ(find("Speed")->getComponent<Slider>()->value(), 30.f);
    EXPECT_TRUE(log().contains("30"));
    EXPECT_EQ(GameManager::GetCurrent(), "Alien10");
}

TEST_F(ModelViewerTest, OrbitingStopsAtStraightUpAndStraightDownWhateverThePointerDoes) {
    // Each case starts from where the last one ended. At 5 degrees per axis unit, 5000 pixels ask
    // for 2500 degrees, yet the tilt halts at 0; the next case swings through the whole half
    // circle to 180, and the last one brings it back to 0.
    const struct {
        float pixelsY;
        float tilt;
    } cases[] = {{5000.f, 0.f}, {-5000.f, 180.f}, {3000.f, 0.f}};
    for (const auto& [pixelsY, expected] : cases) {
        frameWithPointer(0, {0, pixelsY});
        // The tolerance is wide because acos is steep near 1: a rounding error of 6e-8 in the dot
        // product already shows as about 0.02 degrees.
        EXPECT_NEAR(tilt(), expected, 0.05f) << pixelsY;
        // Turned about the stand, at the same distance, above or below it.
        EXPECT_NEAR(glm::distance(camera().position(), stand), 4.f, 1e-3f);
        // The stand is at x = z = 0, so this length is the camera's distance from the vertical
        // line through it.
        EXPECT_NEAR(glm::length(glm::vec2(camera().position().x, camera().position().z)), 0.f, 0.01f);
    }
    // A small upward motion from the bottom turns the camera back by orbitSpeed per axis unit.
    frameWithPointer(0, {0, -10});
    EXPECT_NEAR(tilt(), 5.f, 0.05f);
}

TEST_F(ModelViewerTest, PanningOutwardStopsAtTheLargestOffset) {
    frameWithPointer(1, {5000, 0}); // 50 axis units to the left at 0.1 a unit: 50 units asked
    expectNear(orbit().targetOffset, {-20, 0, 0});
    expectNear(camera().position(), home + glm::vec3(-20, 0, 0));
    // Button 2 pans as button 1 does, and at the limit a further push outward changes neither the
    // offset nor the camera.
    frameWithPointer(2, {3000, 0});
    expectNear(orbit().targetOffset, {-20, 0, 0});
    expectNear(camera().position(), home + glm::vec3(-20, 0, 0));
    // Panning back comes in again.
    frameWithPointer(1, {-500, 0});
    // The offset is kept at its limit and the excess is dropped: 500 pixels back are 5 units, so
    // -20 becomes -15 at once. Were the excess remembered, the camera would stay stuck at the edge
    // for a while.
    expectNear(orbit().targetOffset, {-15, 0, 0});
}

TEST_F(ModelViewerTest, SpaceRestoresTheStartPoseButThatFramesOrbitStillTurnsAboutTheOldPivot) {
    frameWithPointer(1, {-300, 0}); // offset (3, 0, 0): the pivot is at (3, 1, 0)
    const glm::vec3 oldPivot = stand + glm::vec3(3, 0, 0);
    input().pressKey("Space");
    // Space and the drag fall in the same frame. The reset puts the camera home and clears the
    // offset, but the orbit uses the pivot from before it, so the arm that turns is home -
    // oldPivot = (-3, 0, -4), 5 units long instead of 4.
    frameWithPointer(0, {18, 0}); // 1.8 axis units: 9 degrees about the up axis
    input().releaseKey("Space");
    EXPECT_EQ(orbit().targetOffset, glm::vec3(0.f));
    const glm::quat turn = glm::angleAxis(glm::radians(9.f), glm::vec3(0, 1, 0));
    expectNear(camera().position(), oldPivot + turn * (home - oldPivot));
    expectNear(camera().forward(), turn * glm::vec3(0, 0, 1));
}

TEST_F(ModelViewerTest, TheGlideMakesNoProgressWhilePausedAndEndsExactlyOnItsGoal) {
    const glm::vec3 centre{0, 1.5f, 0};
    // Half the diagonal of Alien10's box, whose half sides are 0.5, 1.5 and 0.5: the root of 2.75,
    // about 1.658. The goal is then at z = -4 + 1.658 - 1.1 = -3.442, about 0.56 in front of home.
    const float radius = std::sqrt(0.25f + 2.25f + 0.25f);
    const glm::vec3 goal{0, 1, -4 + radius - 1.1f};
    toggle("Turntable").setIsOn(true);
    spawner().SelectAlien("Alien10");
    ASSERT_TRUE(OrbitCamera2::framingRequested());
    // With time stopped the glide covers no distance, but its other effects still show: the camera
    // already looks at the model's centre, and the turntable that was on has been switched off,
    // both the toggle and the camera's own state.
    runtime.engine().time().timeScale = 0.f;
    runtime.frames(8);
    expectNear(camera().position(), home);
    EXPECT_TRUE(OrbitCamera2::framingRequested());
    expectNear(camera().forward(), glm::normalize(centre - home));
    EXPECT_FALSE(toggle("Turntable").isOn());
    EXPECT_FALSE(orbit().state);

    runtime.engine().time().timeScale = 1.f;
    runtime.frames(2); // a quarter of a unit of the 0.56
    EXPECT_NEAR(glm::distance(camera().position(), home), 0.25f, 1e-4f);
    EXPECT_TRUE(OrbitCamera2::framingRequested());
    // The glide covers 0.125 a frame, so after four frames it has gone 0.5 and the fifth has just
    // 0.06 left. That step is cut short to land on the goal, which is why the position is compared
    // exactly.
    runtime.frames(3);
    EXPECT_EQ(camera().position(), goal);
    EXPECT_EQ(orbit().goTo, goal);
    EXPECT_FALSE(OrbitCamera2::framingRequested());
    // The last step looks from where it began, a little short of the goal.
    expectNear(camera().forward(), glm::normalize(centre - goal), 0.005f);
}

TEST_F(ModelViewerTest, ResetTakesTheFixedPoseForAlien10AndTheStartPoseForAnyOther) {
    frameWithPointer(1, {-300, 0});
    // Alien10 is the current model, so the fixed pose applies. It leaves the panned offset as it
    // was, unlike the reset for another model below.
    orbit().ResetCamPos();
    expectNear(camera().position(), {0.24f, 2.142f, 2.08f});
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y. Another
    // order would give a different pose.
    const glm::quat posed = glm::angleAxis(glm::radians(186.f), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(16.9f), glm::vec3(1, 0, 0)) *
                            glm::angleAxis(glm::radians(1.f), glm::vec3(0, 0, 1));
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(camera().rotation(), posed)), 1.f, 1e-5f);
    expectNear(orbit().targetOffset, {3, 0, 0});

    // With automatic framing off, the selection asks for no glide that could move the camera. The
    // reset goes by the new model at once, without a frame in between.
    toggle("AutoFrame").setIsOn(false);
    spawner().SelectAlien("Alien7");
    orbit().ResetCamPos();
    EXPECT_EQ(orbit().targetOffset, glm::vec3(0.f));
    expectNear(camera().position(), home);
    expectNear(camera().forward(), {0, 0, 1});
}

TEST_F(ModelViewerTest, TheTurntableTurnsAtTheSlidersSpeedNotTheLastOneLogged) {
    // The direct call logs and stores 90 but leaves the slider at 30, and the turntable goes by
    // the slider: eight frames of 3.75 degrees make 30.
    orbit().turnSpeedf(90.f);
    EXPECT_TRUE(log().contains("90"));
    toggle("Turntable").setIsOn(true);
    runtime.frames(8); // one second at 30 degrees a second
    const glm::quat turn = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0));
    expectNear(camera().position(), stand + turn * (home - stand), 1e-3f);
    EXPECT_EQ(orbit().turnSpeed, 90.f);
    toggle("Turntable").setIsOn(false);
    const glm::vec3 stopped = camera().position();
    runtime.frames(4);
    EXPECT_EQ(camera().position(), stopped);
}

TEST_F(ModelViewerTest, SelectingTheShownModelMakesNothingNewButStillAsksForTheGlide) {
    // The reference turns false once its object is gone, so together with the count it shows that
    // the very same clone was kept.
    const Ref<SceneObject> shown = find("Alien10(Clone)");
    toggle("AutoFrame").setIsOn(false);
    spawner().SelectAlien("Alien10");
    EXPECT_FALSE(OrbitCamera2::framingRequested());
    toggle("AutoFrame").setIsOn(true);
    spawner().SelectAlien("Alien10");
    // The frame gives a pending removal time to happen. The glide needs five frames, so its
    // request is still open afterwards.
    runtime.frames(1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(countNamed("Alien10(Clone)"), 1);
    EXPECT_TRUE(OrbitCamera2::framingRequested());
}

TEST_F(ModelViewerTest, ANewModelReplacesTheOldAndKeepsTheMaterialMode) {
    toggle("AutoFrame").setIsOn(false);
    toggle("Wireframe").setIsOn(true);
    EXPECT_EQ(materialOf("Alien10"), "Materials/Wireframe");
    spawner().SelectAlien("Alien7");
    EXPECT_EQ(materialOf("Alien7"), "Materials/Wireframe");
    // The new clone is current as soon as the selection returns, while the old one is checked
    // after a frame, when its removal has taken effect.
    EXPECT_EQ(spawner().current.get(), find("Alien7(Clone)"));
    runtime.frames(1);
    EXPECT_EQ(find("Alien10(Clone)"), nullptr);
    EXPECT_EQ(GameManager::GetCurrent(), "Alien7");
    toggle("Wireframe").setIsOn(false);
    EXPECT_EQ(materialOf("Alien7"), "Materials/Alien7Mat");
}

TEST_F(ModelViewerTest, TheOwnMaterialIsNamedAfterTheFirstFiveLettersAndTheFirstDigits) {
    // The path is built from the first five characters, the first run of digits and "Mat". In
    // "Robot2b34" the run ends at the b, so 34 is left out; "Alienx" has no digits, and "Bot" is
    // shorter than five and is taken whole.
    EXPECT_EQ(SpawnAlien::ownMaterialPath("Alien7"), "Materials/Alien7Mat");
    EXPECT_EQ(SpawnAlien::ownMaterialPath("Alienx"), "Materials/AlienMat");
    EXPECT_EQ(SpawnAlien::ownMaterialPath("Alien10"), "Materials/Alien10Mat");
    EXPECT_EQ(SpawnAlien::ownMaterialPath("Robot2b34"), "Materials/Robot2Mat");
    EXPECT_EQ(SpawnAlien::ownMaterialPath("Bot"), "Materials/BotMat");
    toggle("AutoFrame").setIsOn(false);
    const struct {
        // Alien99's material file holds a JSON array and gives no material, so its clone stays
        // without one but is still shown.
        const char* model;
        const char* material;
    } cases[] = {{"Alien7", "Materials/Alien7Mat"}, {"Alienx", "Materials/AlienMat"}, {"Alien99", "none"}};
    for (const auto& [model, material] : cases) {
        spawner().SelectAlien(model);
        EXPECT_EQ(materialOf(model), material) << model;
        // Lets the previous clone go before the next model is selected.
        runtime.frames(1);
    }
    EXPECT_EQ(countNamed("Alien99(Clone)"), 1);
}

TEST_F(ModelViewerTest, AModelWithoutATemplateIsShownAsNothingAndItsFramingRequestEnds) {
    spawner().SelectAlien("Alien404");
    runtime.frames(1);
    EXPECT_EQ(GameManager::GetCurrent(), "Alien404");
    EXPECT_EQ(find("Alien10(Clone)"), nullptr);
    EXPECT_EQ(spawner().current.get(), nullptr);
    EXPECT_TRUE(log().contains("No model to frame: Alien404"));
    EXPECT_FALSE(OrbitCamera2::framingRequested());
    // An open framing request switches the turntable off, as the glide test shows, so a request
    // that stayed open for a model that cannot be framed would block the toggle.
    toggle("Turntable").setIsOn(true);
    runtime.frames(1);
    EXPECT_TRUE(toggle("Turntable").isOn()) << "the turntable can be switched on again";
    spawner().SelectAlien("Alien7");
    EXPECT_NE(find("Alien7(Clone)"), nullptr);
}

} // namespace
} // namespace sky::test
