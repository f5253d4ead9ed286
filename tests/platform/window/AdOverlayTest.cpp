/*
 * Checks how simulated ads cover the game's window, first as plain geometry and then in a real
 * window. The layout test fills an AdScreen and compares the panels computed from it for several
 * window sizes. The window test opens an ad on the runtime's own screen, then follows pixels and
 * clicks until the close button gives both back to the game.
 */
#include "WindowTest.h"

#include "platform/sdk/AdCover.h"
#include "platform/ui/Button.h"
#include "platform/window/AdOverlay.h"

namespace sky {
namespace {

AdOnScreen ad(AdFormat format, std::string unit) {
    AdOnScreen shown;
    shown.network = "admob";
    shown.title = "AdMob";
    shown.format = format;
    shown.unit = std::move(unit);
    return shown;
}

TEST(AdOverlayLayout, BannersTakeTheirPlacesScaledWithTheInterfaceAndAFullScreenAdCoversTheWindow) {
    AdScreen screen;
    AdOnScreen custom = ad(AdFormat::Banner, "ca-app-pub-1/4");
    custom.size = {250, 50};
    // The place is counted from the top left corner with y downwards, while panels are centred on
    // the window with y upwards, hence the -250 in the expected centre.
    custom.x = 30;
    custom.y = 250;
    AdOnScreen top = ad(AdFormat::Banner, "ca-app-pub-1/5");
    top.size = BannerSize::smartBanner();
    top.place = BannerPlace::Top;
    screen.showBanner(custom);
    screen.showBanner(top);
    // Points of the 800 x 480 screen the interface is laid out for, scaled as it is by the height,
    // and no larger than keeps those 800 points across a narrower screen.
    for (const auto& [window, scale] :
         {std::pair{glm::vec2(800, 480), 1.f}, std::pair{glm::vec2(640, 360), 0.75f},
          std::pair{glm::vec2(1920, 1080), 2.25f}, std::pair{glm::vec2(2520, 1080), 2.25f},
          std::pair{glm::vec2(640, 480), 0.8f}}) {
        const auto panels = AdOverlay::panels(screen, window);
        ASSERT_EQ(panels.size(), 2u);
        const glm::vec2 topLeft = glm::vec2(-window.x, window.y) * 0.5f;
        const glm::vec2 size = glm::vec2(250, 50) * scale;
        // In the 800 x 480 window the corner is (-400, 240), the place moves it to (-370, -10) and
        // half the size to a centre of (-245, -35). At 640 x 480 the width sets the scale: 640 /
        // 800 = 0.8, less than 480 / 480 = 1.
        const glm::vec2 centre = topLeft + glm::vec2(30, -250) * scale + glm::vec2(size.x, -size.y) * 0.5f;
        EXPECT_LT(glm::length(panels[0].centre - centre), 1e-3f) << window.x << "x" << window.y;
        EXPECT_LT(glm::length(panels[0].size - size), 1e-3f) << window.x << "x" << window.y;
        EXPECT_EQ(panels[0].label, "AdMob banner: ca-app-pub-1/4");
        EXPECT_LT(glm::length(panels[1].size - glm::vec2(window.x, 50 * scale)), 1e-3f)
            << "the smart size spans the window";
        EXPECT_FLOAT_EQ(panels[1].centre.y, window.y * 0.5f - 25 * scale) << "at the top";
    }

    screen.open(ad(AdFormat::Rewarded, "ca-app-pub-1/3"), {});
    const glm::vec2 window{800.f, 600.f};
    const auto panels = AdOverlay::panels(screen, window);
    // The two banners keep indices 0 and 1 and the full-screen ad adds five panels after them, so
    // the indices below depend on this order.
    ASSERT_EQ(panels.size(), 7u);
    EXPECT_EQ(panels[2].size, window) << "the backdrop, over the banners";
    EXPECT_EQ(panels[4].label, "AdMob rewarded video");
    EXPECT_EQ(panels[5].label, "ca-app-pub-1/3");
    EXPECT_EQ(panels[6].label, "X");
    EXPECT_EQ(panels[6].centre, AdCover::closeButton(window)) << "where its press closes it";
}

using AdOverlayWindow = WindowTest;

TEST_F(AdOverlayWindow, AFullScreenAdIsDrawnOverTheGameAndTakesItsClicksUntilItsCloseButtonIsPressed) {
    auto* play = runtime.engine().findByName("Play")->getComponent<Button>();
    int clicks = 0;
    play->addListener([&clicks] { ++clicks; });
    int closed = 0;
    runtime->adSdks().screen().open(ad(AdFormat::Interstitial, "ca-app-pub-1/2"), [&closed] { ++closed; });
    runtime.frames(1);
    host->draw();
    EXPECT_EQ(pixelAt({-390, -290}), glm::u8vec4(15, 15, 23, 255)) << "the backdrop, where the game was";
    // The reference colour is taken at (-250, 90), outside the sampled area of 200 by 60 either
    // side of the middle, so what differs from it is the writing.
    EXPECT_GT(pixelsUnlike({0, 0}, {200, 60}, pixelAt({-250, 90})), 50) << "the network's name and unit";

    clickAt({200, 100}); // the game's Play button, under the ad
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(closed, 0);

    const glm::ivec2 close = glm::ivec2(AdCover::closeButton(glm::vec2(kWindow)));
    clickAt(close);
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(runtime->adSdks().screen().top(), nullptr);
    host->draw();
    EXPECT_EQ(pixelAt({-390, -290}), background());
    // The same click as before the ad was closed, so only the closing can explain the different
    // result.
    clickAt({200, 100});
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(clicks, 1) << "the game has its clicks back";
}

} // namespace
} // namespace sky
