#include "ads/ShowNativeBanner.h"
#include "game/common/PrefKeys.h"
#include "promo/Promo_Image.h"
#include "tests/ads/ReaderFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sky::test {
namespace {

using ::testing::ElementsAre;

using PopUpTriggerTest = ReaderFixture;

TEST_F(PopUpTriggerTest, AScreenWithTheTriggerShowsThePopUpAndABannerWhileItIsOpen) {
    read(document(element(fullEntry())));
    (void)prefs().setString(PrefKeys::AdIds[2], "banner unit");
    SceneObject& panel = runtime.engine().createObject("Panel");
    panel.setActive(false);
    panel.addComponent<ShowNativeBanner>().BanerArgue = 1;
    SceneObject& popUp = *find("PromoPopUp");
    script().calls.clear();

    panel.setActive(true);
    EXPECT_TRUE(log().contains("In"));
    EXPECT_TRUE(popUp.activeSelf()) << "a cached picture of an unpressed game shows";
    panel.setActive(false);
    EXPECT_FALSE(popUp.activeSelf());
    EXPECT_THAT(script().calls,
                ElementsAre("admobBanner.RequestBannerLoding(banner unit)", "admobBanner.DestroyBanner()"));
}

TEST_F(PopUpTriggerTest, TheControllersNativeDestroyHidesThePopUp) {
    read(document(element(fullEntry())));
    Promo_Image& promo = *Promo_Image::ins.get();
    promo.showPopUp();
    ASSERT_TRUE(find("PromoPopUp")->activeSelf());
    script().calls.clear();
    ads().NativeDestroy();
    EXPECT_FALSE(find("PromoPopUp")->activeSelf());
    EXPECT_THAT(script().calls, ElementsAre("admobBanner.DestroyBanner()"));

    // Without a pop-up the banners still go.
    runtime.engine().destroy(promo.object());
    runtime.frames(1);
    script().calls.clear();
    ads().NativeDestroy();
    EXPECT_THAT(script().calls, ElementsAre("admobBanner.DestroyBanner()"));
}

} // namespace
} // namespace sky::test
