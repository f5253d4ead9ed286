/*
 * Checks that ContainerWiddth and BlinkingCtrl work when their fields and references come from a
 * scene file instead of being set in code. Both tests start the "Widgets" scene, find an object by
 * its path and compare its components with the values expected from the scene.
 */
#include "game/GameComponents.h"
#include "game/world/BlinkingCtrl.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectSize.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

/// The helpers as scene data sets them up: the "Widgets" scene of tests/game/world/data.
class HelpersSceneData : public ::testing::Test {
  protected:
    fixtures::TestRuntime runtime{{.gameData = SKYBRAWL_SOURCE_DIR "/tests/game/world/data",
                                   .registerComponents = registerGameComponents}};
};

TEST_F(HelpersSceneData, ContainerOfA300WideLabelIs500WideASecondAfterTheSceneStarts) {
    ASSERT_TRUE(runtime.start("Widgets"));
    const RectSize* panel = runtime.engine().findByPath("Panel")->getComponent<RectSize>();
    // 0.9 s and then 1.1 s bracket the resize at one second, with room for the frame length on
    // either side.
    runtime.run(0.9f);
    EXPECT_EQ(panel->sizeDelta, glm::vec2(120.f, 80.f));
    runtime.run(0.2f);
    EXPECT_EQ(panel->sizeDelta, glm::vec2(500.f, 80.f));
}

TEST_F(HelpersSceneData, BlinkingTakesItsBoundsFromTheScene) {
    ASSERT_TRUE(runtime.start("Widgets"));
    const auto* blinking = runtime.engine().findByPath("Badge")->getComponent<BlinkingCtrl>();
    EXPECT_EQ(blinking->from, 3);
    EXPECT_EQ(blinking->to, 4);
    // The animator reference is checked after a short run, so that the component's start step has
    // passed.
    runtime.run(0.1f);
    EXPECT_EQ(blinking->animator.get(), runtime.engine().findByPath("Badge")->getComponent<Animator>());
}

} // namespace
} // namespace sky::test
