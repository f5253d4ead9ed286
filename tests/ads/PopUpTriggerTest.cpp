/*
 * Checks the components that tie the banner and the promotion pop-up to what is on screen:
 * ShowNativeBanner, which acts when its object is switched on and off, and DestroyNativeBanner,
 * which acts on a button click. Each test first reads a full document, so the pop-up has its
 * pictures and the controller its identifiers, then clears the recorded calls so that only those
 * of the step under test remain.
 */
#include "ads/DestroyNativeBanner.h"
#include "ads/ShowNativeBanner.h"
#include "game/common/PrefKeys.h"
#include "platform/ui/Button.h"
#include "promo/Promo_Image.h"
#include "tests/ads/ReaderFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sky::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PopUpTriggerTest = ReaderFixture;

TEST_F(PopUpTriggerTest, AScreenWithTheTriggerShowsThePopUpAndABannerWhileItIsOpen) {
    read(document(element(fullEntry())));
    (void)prefs().setString(PrefKeys::AdIds[2], "banner unit");
    SceneObject& panel = runtime.engine().createObject("Panel");
    // The panel is switched off before the component is added, so BanerArgue is set by the time
    // setActive(true) enables the trigger.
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
    // A frame has to pass for the destruction to take effect before the controller looks for the
    // pop-up.
    runtime.frames(1);
    script().calls.clear();
    ads().NativeDestroy();
    EXPECT_THAT(script().calls, ElementsAre("admobBanner.DestroyBanner()"));
}

TEST_F(PopUpTriggerTest, TheBannerKindPicksTheCustomOrTheTopBannerOrNone) {
    struct Case {
        int kind;
        std::vector<std::string> calls;
    };
    // Kinds 0 and 1 use different banner requests, and 2 stands for a kind that asks for none.
    const std::vector<Case> cases = {{0, {"admobBanner.RequestBanner(banner unit)"}},
                                     {1, {"admobBanner.RequestBannerLoding(banner unit)"}},
                                     {2, {}}};
    read(document(element(fullEntry())));
    (void)prefs().setString(PrefKeys::AdIds[2], "banner unit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SceneObject& panel = runtime.engine().createObject("Panel");
        panel.setActive(false);
        panel.addComponent<ShowNativeBanner>().BanerArgue = c.kind;
        script().calls.clear();
        // The log grows from case to case, so the count is compared with its value just before the
        // panel opens.
        const int popUps = log().count("In");
        panel.setActive(true);
        EXPECT_EQ(script().calls, c.calls);
        EXPECT_EQ(log().count("In"), popUps + 1) << "the pop-up is asked to show whatever the kind";
        runtime.engine().destroy(panel);
        // Whatever the removed panel still triggers is dropped when the next case clears the
        // calls.
        runtime.frames(1);
    }
}

TEST_F(PopUpTriggerTest, WithoutAPopUpTheBannerStillComesAndGoes) {
    read(document(element(fullEntry())));
    runtime.engine().destroy(Promo_Image::ins.get()->object());
    runtime.frames(1);
    SceneObject& panel = runtime.engine().createObject("Panel");
    panel.setActive(false);
    panel.addComponent<ShowNativeBanner>().BanerArgue = 1;
    script().calls.clear();
    panel.setActive(true);
    panel.setActive(false);
    // The request carries "S2", straight from the document, as this test does not overwrite the
    // stored identifier.
    EXPECT_THAT(script().calls,
                ElementsAre("admobBanner.RequestBannerLoding(S2)", "admobBanner.DestroyBanner()"));
}

TEST_F(PopUpTriggerTest, TheCloseButtonDestroysTheBannersTwiceAndHidesThePopUp) {
    read(document(element(fullEntry())));
    Promo_Image::ins.get()->showPopUp();
    ASSERT_TRUE(find("PromoPopUp")->activeSelf());
    SceneObject& close = runtime.engine().createObject("CloseAds");
    // The button goes on first, so it is already there when DestroyNativeBanner is added to the
    // same object.
    Button& button = close.addComponent<Button>();
    close.addComponent<DestroyNativeBanner>();
    script().calls.clear();
    ASSERT_TRUE(button.click());
    // One click gives two destroy calls, whereas NativeDestroy alone gives one, as the test of the
    // controller's native destroy shows.
    EXPECT_THAT(script().calls, ElementsAre("admobBanner.DestroyBanner()", "admobBanner.DestroyBanner()"));
    EXPECT_FALSE(find("PromoPopUp")->activeSelf());
}

} // namespace
} // namespace sky::test
