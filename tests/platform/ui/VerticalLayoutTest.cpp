/*
 * Checks a layout that stacks a column's children downwards with a gap between them, by giving
 * three children a size and a scale, ticking the engine and reading back their local positions.
 */
#include "platform/ui/VerticalLayout.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectSize.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(VerticalLayoutTest, StacksActiveChildrenFromTheTopCentredOnTheColumn) {
    Engine engine;
    SceneObject& column = engine.createObject("column");
    column.addComponent<VerticalLayout>().spacing = 10.f;
    auto addChild = [&](const char* name, float height, float scale) -> SceneObject& {
        SceneObject& child = engine.createObject(name, &column);
        child.addComponent<RectSize>().sizeDelta = {50.f, height};
        child.transform().setLocalScale(glm::vec3(scale));
        return child;
    };
    SceneObject& a = addChild("a", 100.f, 1.f);
    // At 500 units high it would shift both neighbours far from the expected places if inactive
    // children took up room, so it proves that they are skipped.
    SceneObject& hidden = addChild("hidden", 500.f, 1.f);
    hidden.setActive(false);
    SceneObject& b = addChild("b", 100.f, 0.5f);
    engine.tick(1.f / 60);
    engine.tick(1.f / 60);
    // 100 + 10 + 50 = 160 in all: a spans 80..-20, b spans -30..-80.
    EXPECT_FLOAT_EQ(a.transform().localPosition().y, 30.f);
    EXPECT_FLOAT_EQ(b.transform().localPosition().y, -55.f);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 0.f);
}

} // namespace
} // namespace sky
