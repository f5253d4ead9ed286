#include "WindowTest.h"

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

TEST(AdOverlayLayout, BannersTakeTheirPlacesAndAFullScreenAdCoversTheWindow) {
    AdScreen screen;
    AdOnScreen custom = ad(AdFormat::Banner, "ca-app-pub-1/4");
    custom.size = {250, 50};
    custom.x = 30;
    custom.y = 250;
    AdOnScreen top = ad(AdFormat::Banner, "ca-app-pub-1/5");
    top.size = BannerSize::smartBanner();
    top.place = BannerPlace::Top;
    screen.showBanner(custom);
    screen.showBanner(top);
    const glm::vec2 window{800.f, 600.f};
    auto panels = AdOverlay::panels(screen, window);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].centre, glm::vec2(-400 + 30 + 125, 300 - 250 - 25)) << "points from the top left";
    EXPECT_EQ(panels[0].label, "AdMob banner: ca-app-pub-1/4");
    EXPECT_EQ(panels[1].size, glm::vec2(800, 50)) << "the smart size spans the window";
    EXPECT_EQ(panels[1].centre, glm::vec2(0, 275));

    screen.open(ad(AdFormat::Rewarded, "ca-app-pub-1/3"), {});
    panels = AdOverlay::panels(screen, window);
    ASSERT_EQ(panels.size(), 7u);
    EXPECT_EQ(panels[2].size, window) << "the backdrop, over the banners";
    EXPECT_EQ(panels[4].label, "AdMob rewarded video");
    EXPECT_EQ(panels[5].label, "ca-app-pub-1/3");
    EXPECT_EQ(panels[6].label, "X");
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
    EXPECT_GT(pixelsUnlike({0, 0}, {200, 60}, pixelAt({-250, 90})), 50) << "the network's name and unit";

    clickAt({200, 100}); // the game's Play button, under the ad
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(closed, 0);

    const glm::ivec2 close = glm::ivec2(AdOverlay::closeButton(glm::vec2(kWindow)));
    clickAt(close);
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(runtime->adSdks().screen().top(), nullptr);
    host->draw();
    EXPECT_EQ(pixelAt({-390, -290}), background());
    clickAt({200, 100});
    ASSERT_TRUE(host->handleEvents());
    EXPECT_EQ(clicks, 1) << "the game has its clicks back";
}

} // namespace
} // namespace sky
