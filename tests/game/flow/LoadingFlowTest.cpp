#include "tests/support/WorldFixture.h"

#include "game/common/GameManager.h"
#include "game/flow/test.h"
#include "platform/core/Log.h"

namespace sky {
namespace {

/// The shipped loading scene, and small scenes for the flow's helpers.
class LoadingFlowTest : public fixtures::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        data.copyFrom(SKYBRAWL_SOURCE_DIR "/data", "scenes/Loading.json");
        data.copyFrom(SKYBRAWL_SOURCE_DIR "/data", "resources/Pictures/Loading.png");
        // A single object named "Level" is enough to prove that this scene's contents were loaded,
        // not just its name set.
        data.write("scenes/MainScene.json", R"({"objects": [{"name": "Level"}]})");
        data.write("scenes/Other.json", R"({"objects": [
            {"name": "Panel", "components": [{"type": "loadingPanel"}]},
            {"name": "Buttons", "components": [{"type": "test"}]}]})");
        data.write("scenes/Viewer.json",
                   R"({"objects": [{"name": "Manager", "components": [{"type": "GameManager"}]}]})");
        // The position is not the origin, so the clone's position shows that the model file was
        // applied.
        data.write("resources/Alien10.json", R"({"name": "Alien10", "position": [0, 1, 2]})");
    }
};

TEST_F(LoadingFlowTest, TheLoadingSceneHandsOverToTheGameplaySceneWithoutInput) {
    start("Loading");
    EXPECT_EQ(runtime.engine().activeScene(), "Loading");
    EXPECT_NE(find("Canvas"), nullptr);
    runtime.frames(1);
    EXPECT_EQ(runtime.engine().activeScene(), "MainScene");
    EXPECT_NE(find("Level"), nullptr);
}

TEST_F(LoadingFlowTest, TheLoadingPanelGoesAfterSixSecondsOfGameTime) {
    start("Other");
    runtime.run(6.f); // it started with the first frame
    EXPECT_NE(find("Panel"), nullptr);
    // Together the two runs bracket the limit: the panel is still there after 6 seconds and gone
    // by 6.25.
    runtime.run(0.25f);
    EXPECT_EQ(find("Panel"), nullptr);
}

TEST_F(LoadingFlowTest, TheLoadingPanelStaysWhileTheTimeScaleIsZero) {
    start("Other");
    // Set before any frame has run, so no game time passes at all; 20 seconds would otherwise be
    // over three times what the panel needs.
    runtime.engine().time().timeScale = 0.f;
    runtime.run(20.f);
    EXPECT_NE(find("Panel"), nullptr);
}

TEST_F(LoadingFlowTest, TheButtonsLoadScenesByTheirListPosition) {
    start("Other");
    auto* buttons = find("Buttons")->getComponent<test>();
    buttons->Scene1();
    runtime.frames(1);
    EXPECT_EQ(runtime.engine().activeScene(), "MainScene");
    // MainScene has no "Buttons" object, so the scene is loaded again and the component looked up
    // anew; the earlier pointer belonged to the scene that was left.
    runtime.engine().loadScene("Other");
    runtime.frames(1);
    // Called by its name through the registry, unlike the direct call to Scene1 above.
    ASSERT_TRUE(runtime->registry().invoke(*find("Buttons")->getComponent<test>(), "Scene"));
    runtime.frames(1);
    EXPECT_EQ(runtime.engine().activeScene(), "Loading");
}

TEST_F(LoadingFlowTest, TheCurrentModelIsNoneUntilTheViewerStartsWithAlien10) {
    // Asked only once this test's engine runs: before it, the engine of the test before is current.
    start("Viewer");
    EXPECT_FALSE(GameManager::GetCurrent()); // it is set when the manager starts
    runtime.frames(1);
    EXPECT_EQ(GameManager::GetCurrent(), "Alien10");
    EXPECT_TRUE(log().contains("Current model set to Alien10"));
    SceneObject* model = find("Alien10(Clone)");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform().position(), glm::vec3(0, 1, 2));
    GameManager::SetCurrent("Alien3");
    EXPECT_EQ(GameManager::GetCurrent(), "Alien3");
}

} // namespace
} // namespace sky
