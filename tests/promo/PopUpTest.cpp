/*
 * Checks which promoted game the pop-up offers and what a press on it does. showPopUp leaves its
 * pick in random_No, and playLink, reached through the button or called directly, acts on that
 * position. A press is stored as a preference, so it also rules the game out in later runs. The
 * picks vary, so the tests compare with random_No or repeat the call many times.
 */
#include "tests/promo/PromoFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

using PopUpTest = PromoFixture;

TEST_F(PopUpTest, NothingShowsBeforeAPictureIsCachedOrWithoutLists) {
    Promo_Image& promo = startPromo();
    EXPECT_FALSE(popUp().activeSelf()) << "hidden from the start";
    promo.showPopUp();
    EXPECT_TRUE(log().contains("In"));
    EXPECT_FALSE(log().contains("Not Clicked")) << "without lists the call ends after its first line";

    ASSERT_TRUE(promo.PromoLinks(stores, threeGames()));
    log().clear();
    // No frame has run since PromoLinks, so no picture is cached: the pick counts as not pressed,
    // but there is nothing to show.
    promo.showPopUp(); // the pass has only just begun
    EXPECT_TRUE(log().contains("In"));
    EXPECT_TRUE(log().contains("Not Clicked"));
    EXPECT_FALSE(popUp().activeSelf());
}

TEST_F(PopUpTest, ACachedUnpressedPictureShowsAndThePressOpensItsStoreLinkForGood) {
    Promo_Image& promo = cacheThreeGames();
    promo.showPopUp();
    ASSERT_TRUE(popUp().activeSelf());
    // Saved now, because the expected picture, store link and mark all follow from this pick.
    const int picked = promo.random_No;
    const char* names[] = {"one.png", "two.jpg", "three.png"};
    ASSERT_TRUE(popUp().getComponent<Image>()->sprite);
    EXPECT_EQ(popUp().getComponent<Image>()->sprite->name, names[picked]);

    ASSERT_TRUE(popUp().getComponent<Button>()->click());
    EXPECT_TRUE(log().contains("Opening web address: " + stores[static_cast<std::size_t>(picked)]));
    EXPECT_EQ(prefs().getInt(key(PrefKeys::ImageClick, picked)), 1);
    EXPECT_FALSE(popUp().activeSelf());

    // The mark outlives the run: that game is never offered again.
    Promo_Image& later = cacheThreeGames();
    // If picks are even, a game wrongly kept in the draw would escape 30 calls with a chance of
    // (2/3)^30, about 5 in a million.
    for (int call = 0; call < 30; ++call) {
        later.showPopUp();
        if (popUp().activeSelf()) {
            EXPECT_NE(later.random_No, picked);
        }
        // Put away after each call, so that activeSelf tells about the next call alone.
        later.destroyPopUp();
    }
}

TEST_F(PopUpTest, PicksGoOnPastPressedGamesUntilAnUnpressedOneOrAsManyMissesAsGames) {
    // Positions 0 and 2 are marked as pressed below, which leaves 1 as the only game that may
    // show.
    Promo_Image& promo = cacheThreeGames();
    (void)prefs().setInt(key(PrefKeys::ImageClick, 0), 1);
    (void)prefs().setInt(key(PrefKeys::ImageClick, 2), 1);
    // clicked is never reset, so once it reaches 3 each call makes one pick only.
    for (int call = 0; call < 20; ++call) {
        const int missesBefore = log().count("Clicked");
        const int clickedBefore = promo.clicked;
        promo.showPopUp();
        EXPECT_EQ(log().count("Clicked") - missesBefore, promo.clicked - clickedBefore);
        if (popUp().activeSelf()) {
            EXPECT_EQ(promo.random_No, 1);
        } else {
            // For example, picks of 0, 2 and 0 bring clicked from 0 to 3 and end the call with
            // nothing shown. The next call then picks once.
            EXPECT_GE(promo.clicked, 3);
            EXPECT_NE(promo.random_No, 1);
        }
        if (clickedBefore >= 3) {
            EXPECT_LE(promo.clicked - clickedBefore, 1) << "one pick once clicked is 3";
        }
        promo.destroyPopUp();
    }
}

TEST_F(PopUpTest, WithEveryGamePressedThePopUpNeverShows) {
    Promo_Image& promo = cacheThreeGames();
    for (int n = 0; n < 3; ++n)
        (void)prefs().setInt(key(PrefKeys::ImageClick, n), 1);
    for (int call = 0; call < 5; ++call) {
        const int before = promo.clicked;
        promo.showPopUp();
        // From 0, the first call misses three times and each later one once, so clicked rises on
        // every call.
        EXPECT_GE(promo.clicked, before + 1);
        EXPECT_FALSE(popUp().activeSelf());
    }
    EXPECT_FALSE(log().contains("Not Clicked"));
}

TEST_F(PopUpTest, APressOnAPositionWithoutAStoreLinkOpensAndMarksNothing) {
    Promo_Image& promo = startPromo();
    ASSERT_TRUE(promo.PromoLinks({stores[0]}, threeGames()));
    finishDownloads();
    // The store list sets how far picture links are taken: positions without a store link keep an
    // empty string.
    EXPECT_EQ(promo.img_Links, (std::vector<std::string>{threeGames()[0], "", ""}));
    EXPECT_EQ(prefs().getString(key(PrefKeys::ImageName, 1)), "") << "no link, no picture";

    // Set by hand, since a position without a picture would not be shown by showPopUp.
    promo.random_No = 2;
    popUp().setActive(true);
    promo.playLink("");
    EXPECT_FALSE(log().contains("Opening web address: " + stores[0]));
    EXPECT_FALSE(prefs().hasInt(key(PrefKeys::ImageClick, 2)));
    EXPECT_TRUE(popUp().activeSelf()) << "the pop-up stays up";
}

TEST_F(PopUpTest, StoreLinksOpenOnlyThroughTheWebPageAllowList) {
    Promo_Image& promo = startPromo();
    // The address is recorded and its game offered like any other. The refusal comes only when the
    // link is opened.
    ASSERT_TRUE(promo.PromoLinks({"javascript:alert(1)"}, links({"/games/one.png"})));
    finishDownloads();
    promo.showPopUp();
    ASSERT_TRUE(popUp().activeSelf());
    promo.playLink("");
    EXPECT_TRUE(log().contains("Web address refused: javascript:alert(1)"));
    EXPECT_FALSE(log().contains("Opening web address: javascript:alert(1)"));
}

TEST_F(PopUpTest, TheSharedInstanceIsTheLastPopUpThatStartedAndNoneOnceItIsGone) {
    Promo_Image& promo = startPromo();
    EXPECT_EQ(Promo_Image::ins.get(), &promo);
    runtime.engine().destroy(promo.object());
    // The object is looked for only after a frame, which lets the destruction take effect.
    runtime.frames(1);
    EXPECT_FALSE(Promo_Image::ins.get());
}

} // namespace
} // namespace sky::test
