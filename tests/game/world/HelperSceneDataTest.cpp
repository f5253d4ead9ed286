#include "tests/game/common/HelperScenes.h"

#include "game/world/BlinkingCtrl.h"
#include "platform/ui/RectSize.h"

namespace sky::test {
namespace {

using HelpersSceneData = HelperScenes;

TEST_F(HelpersSceneData, ContainerOfA300WideLabelIs500WideASecondAfterTheSceneStarts) {
    ASSERT_TRUE(runtime.start("Menu"));
    const RectSize* panel = engine().findByPath("Panel")->getComponent<RectSize>();
    run(0.9f);
    EXPECT_EQ(panel->sizeDelta, glm::vec2(120.f, 80.f));
    run(0.2f);
    EXPECT_EQ(panel->sizeDelta, glm::vec2(500.f, 80.f));
}

TEST_F(HelpersSceneData, BlinkingTakesItsBoundsFromTheScene) {
    ASSERT_TRUE(runtime.start("Menu"));
    const auto* blinking = engine().findByPath("Badge")->getComponent<BlinkingCtrl>();
    EXPECT_EQ(blinking->from, 3);
    EXPECT_EQ(blinking->to, 4);
    run(0.1f);
    EXPECT_EQ(blinking->animator.get(), engine().findByPath("Badge")->getComponent<Animator>());
}

} // namespace
} // namespace sky::test
