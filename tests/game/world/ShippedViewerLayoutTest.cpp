/*
 * Lays out the viewer scene at five screen sizes and checks that the key hints stay on screen and
 * clear of whatever takes the pointer. The scene is started once; the layout is collected again
 * for each size.
 */
#include "game/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/InterfaceLayout.h"
#include "tests/support/TestRuntime.h"

#include <glm/gtx/io.hpp>
#include <gtest/gtest.h>

namespace sky {
namespace {

// Boxes overlap only when their centres are closer than half their summed sizes on both axes.
// Widths 100 and 60 give a reach of 80, so centres exactly 80 apart only touch and do not count.
bool overlap(const InterfaceRect& a, const InterfaceRect& b) {
    const glm::vec2 apart = glm::abs(a.centre - b.centre);
    const glm::vec2 reach = (a.size + b.size) * 0.5f;
    return apart.x < reach.x && apart.y < reach.y;
}

TEST(ShippedViewerLayout, NoButtonCoversTheKeyHintsOnAnyScreenFromFourThreeToTwentyOneNine) {
    fixtures::TestRuntime runtime{
        {.gameData = SKYBRAWL_SOURCE_DIR "/data", .registerComponents = registerGameComponents}};
    ASSERT_TRUE(runtime.start("ModelViewer"));
    runtime.frames(1);
    const SceneObject* hints = runtime.engine().findByName("KeyHints");
    ASSERT_NE(hints, nullptr);
    InterfaceLayout layout;
    for (const glm::vec2 screen : {glm::vec2{640, 480}, glm::vec2{800, 480}, glm::vec2{1440, 1080},
                                   glm::vec2{1920, 1080}, glm::vec2{2520, 1080}}) {
        layout.collect(runtime.engine(), screen);
        const InterfaceRect* shown = layout.find(*hints);
        ASSERT_NE(shown, nullptr) << screen;
        // Centres are measured from the middle of the screen. At 640 wide, a centre at -200 with
        // width 200 reaches 300, within the 320 allowed.
        EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(shown->centre) + shown->size * 0.5f, screen * 0.5f)))
            << "on the screen at " << screen;
        for (const InterfaceRect& rect : layout.rects()) {
            if (!InterfaceLayout::takesPointer(*rect.object)) continue;
            EXPECT_FALSE(overlap(*shown, rect)) << rect.object->path() << " at " << screen;
        }
    }
}

} // namespace
} // namespace sky
