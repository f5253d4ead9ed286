/*
 * Checks how the controller turns requests for interstitials, rewarded videos and banners into
 * adapter calls. A test starts the menu scene, sets a plan, chooses in script() which adapters
 * have an ad ready or fail, and then compares the recorded calls, the ads shown and the log.
 * Interstitials remember per placement where the next request starts, whereas rewarded requests
 * begin at the top each time. The load states in adAvailable and the completion event are static,
 * so they are shared by every controller and have to be reset with each run.
 */
#include "ads/adAvailable.h"
#include "tests/ads/AdsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace sky::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ShowingAdsTest = AdsFixture;

const std::vector<std::string> kThreeNetworks = {"ADMOBINTERSTITIAL", "UNITYADS", "APPLOVININTERSTITIAL"};

struct RotationCase {
    const char* name;
    std::set<std::string> ready;
    /// Per request, the adapter whose ad it showed ("" for none).
    std::vector<std::string> shown;
    /// Per request, the adapters it asked.
    std::vector<std::vector<std::string>> tried;
};

// A request starts one position after the last one tried, wraps to the top when that is past the
// end, and walks towards the end until an ad shows. It does not wrap within a request: with only
// AdMob ready, request 2 asks positions 1 and 2, shows nothing, and request 3 starts at 0 again.
TEST_F(ShowingAdsTest, InterstitialRequestsRotateThroughThePlanAndFallThrough) {
    const std::string admob = "admob.ShowAdmob()", engineAds = "engineAds.Show()",
                      applovin = "applovin.ShowInterstitial()";
    const std::vector<RotationCase> cases = {
        {"every network ready",
         {"admob", "engineAds", "applovin"},
         {"admob", "engineAds", "applovin", "admob", "engineAds"},
         {{admob}, {engineAds}, {applovin}, {admob}, {engineAds}}},
        {"only AdMob ready",
         {"admob"},
         {"admob", "", "admob", "", "admob"},
         {{admob}, {engineAds, applovin}, {admob}, {engineAds, applovin}, {admob}}},
        {"AdMob never ready",
         {"engineAds", "applovin"},
         {"engineAds", "applovin", "engineAds", "applovin", "engineAds"},
         {{admob, engineAds}, {applovin}, {admob, engineAds}, {applovin}, {admob, engineAds}}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        startMenu();
        interstitialPlan(1, kThreeNetworks);
        script().ready = c.ready;
        for (std::size_t request = 0; request < c.shown.size(); ++request) {
            SCOPED_TRACE("request " + std::to_string(request + 1));
            // The list of shown ads grows over the requests, so its length is compared. Otherwise
            // a request that shows nothing would be credited with the ad of the one before.
            const std::size_t shownBefore = script().shown.size();
            EXPECT_EQ(requestInterstitial(1), c.tried[request]);
            EXPECT_EQ(script().shown.size() > shownBefore ? script().shown.back() : "", c.shown[request]);
        }
    }
}

TEST_F(ShowingAdsTest, ARequestLogsItsPlacementTheAdMobAttemptAndItsRotation) {
    startMenu();
    interstitialPlan(2, kThreeNetworks);
    script().ready = {"admob"};
    std::size_t first = log().lines().size();
    ads().ShowInterstitialAds(2);
    EXPECT_THAT(linesSince(first), ElementsAre("Interstitial requested for placement 2", "3"));
    EXPECT_TRUE(ads().run);
    first = log().lines().size();
    ads().ShowInterstitialAds(2); // moves on once, then falls through to the end
    EXPECT_THAT(linesSince(first), ElementsAre("Interstitial requested for placement 2", "False"));
    // The second request began at position 1, got nothing from UNITYADS, moved on to position 2
    // and got nothing there either. So k holds the last kind tried and both counters stand at 2.
    EXPECT_EQ(ads().k, static_cast<int>(MyInterstitialAdsMediation::APPLOVININTERSTITIAL));
    EXPECT_FALSE(ads().run);
    EXPECT_EQ(ads().sceneNumb[2], 2);
    EXPECT_EQ(ads().Sub_scene[2], 2);
}

TEST_F(ShowingAdsTest, ChartboostAndVungleEntriesArePassedOver) {
    startMenu();
    interstitialPlan(0, {"CHARTBOOST", "VUNGLEINTERSTITIAL", "CHARTBOOST", "VUNGLEINTERSTITIAL"});
    // The Chartboost and Vungle adapters are ready too, so the empty call list shows that these
    // entries are skipped and not merely unanswered.
    script().ready = {"admob", "engineAds", "applovin", "fb", "CBinit", "vungle_init"};
    for (int request = 0; request < 3; ++request)
        EXPECT_THAT(requestInterstitial(0), IsEmpty());
    EXPECT_THAT(script().shown, IsEmpty());
    EXPECT_FALSE(ads().run);
    EXPECT_GE(log().count("5"), 3) << "every Vungle entry tried writes 5";
}

TEST_F(ShowingAdsTest, PlacementsRotateIndependently) {
    startMenu();
    interstitialPlan(1, kThreeNetworks);
    interstitialPlan(4, kThreeNetworks);
    script().ready = {"admob", "engineAds", "applovin"};
    EXPECT_EQ(shownBy(1), "admob");
    EXPECT_EQ(shownBy(1), "engineAds");
    // With a position shared by all placements, this request would show applovin, the third entry;
    // placement 4 starts at its own top instead.
    EXPECT_EQ(shownBy(4), "admob");
    EXPECT_EQ(shownBy(1), "applovin");
    EXPECT_EQ(shownBy(4), "engineAds");
}

TEST_F(ShowingAdsTest, AStartPositionPastTheEndOfAShorterNewPlanWrapsToItsStart) {
    startMenu();
    interstitialPlan(0, kThreeNetworks);
    script().ready = {"admob", "engineAds", "applovin", "fb"};
    for (const char* expected : {"admob", "engineAds", "applovin"})
        ASSERT_EQ(shownBy(0), expected);
    // The last request ended at position 2, so the next start lies past the end of this two-entry
    // plan and goes back to position 0.
    interstitialPlan(0, {"FACEBOOKINTERSTITIAL", "UNITYADS"});
    EXPECT_EQ(shownBy(0), "fb");
    EXPECT_EQ(shownBy(0), "engineAds");
}

TEST_F(ShowingAdsTest, UnplannedAndUnknownPlacementsShowNothing) {
    startMenu();
    script().ready = {"admob", "engineAds", "applovin", "fb", "admobrewarded"};
    // Placements 0 and 3 exist but have no plan; -1, 5 and 9 lie outside the range 0 to 4. Both
    // kinds of request must get through either without an adapter call.
    for (const int placement : {0, 3, -1, 5, 9}) {
        ads().ShowInterstitialAds(placement);
        ads().ShowRewardedAds(placement);
    }
    EXPECT_THAT(script().calls, IsEmpty());
    EXPECT_TRUE(log().contains("AdsSequence: there is no placement 9 for the interstitial"));
}

// A failure is not the same as having no ad: it ends the request at once, although engineAds is
// ready. The position still counts as tried, so the next request starts at 1.
TEST_F(ShowingAdsTest, AFailingAdapterEndsTheInterstitialRequestSilentlyAndKeepsItsPlace) {
    startMenu();
    interstitialPlan(1, kThreeNetworks);
    script().ready = {"engineAds", "applovin"};
    script().failing = {"admob.ShowAdmob"};
    const std::size_t first = log().lines().size();
    EXPECT_THAT(requestInterstitial(1), ElementsAre("admob.ShowAdmob()")) << "no later position is tried";
    EXPECT_THAT(linesSince(first), ElementsAre("Interstitial requested for placement 1", "3"));
    EXPECT_EQ(ads().Sub_scene[1], 0);
    EXPECT_EQ(shownBy(1), "engineAds") << "the next request starts after the failing position";
}

TEST_F(ShowingAdsTest, ARequestBeforeTheControllerStartsEndsWithoutAnAdapter) {
    start("Menu"); // created, not started: no adapters yet
    interstitialPlan(0, kThreeNetworks);
    // These two calls only have to return without adapters; the banner removal after them is the
    // one whose log line is checked.
    ads().ShowInterstitialAds(0);
    ads().ShowRewardedAds(0);
    ads().DestroyBannerAds();
    EXPECT_TRUE(log().contains("AdsSequence: the banner removal failed: there is no adapter for it (the "
                               "controller has not started, or there are no ad SDKs)"));
}

TEST_F(ShowingAdsTest, RewardedRequestsTryThePlanFromTheTopEveryTime) {
    startMenu();
    ads().InspectorRewardAdsInit({"FACEBOOKREWARDED"}, 3);
    script().ready = {"engineAds", "admobrewarded", "fb"};
    ads().ShowRewardedAds(3);
    EXPECT_THAT(script().calls, IsEmpty()) << "the Audience Network's rewarded videos are never asked for";

    ads().InspectorRewardAdsInit({"FACEBOOKREWARDED", "ADMOBREWARDEDVIDEO"}, 3);
    ads().ShowRewardedAds(3);
    EXPECT_THAT(script().shown, ElementsAre("admobrewarded"));
    EXPECT_TRUE(ads().runRewarded);

    ads().InspectorRewardAdsInit({"UNITYADSREWARDEDVIDEO", "ADMOBREWARDEDVIDEO"}, 3);
    script().ready = {"admobrewarded"};
    // Asking twice tells this from rotation: the first request ends at position 1, yet the second
    // asks engineAds at position 0 again.
    for (int request = 0; request < 2; ++request) {
        script().calls.clear();
        ads().ShowRewardedAds(3);
        EXPECT_THAT(script().calls,
                    ElementsAre("engineAds.ShowRewardedAd(rewardedVideo)", "admobrewarded.ShowAdmob()"));
    }
}

TEST_F(ShowingAdsTest, AFailingRewardedAttemptEndsTheRequestWithALogLine) {
    startMenu();
    ads().InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO", "UNITYADSREWARDEDVIDEO"}, 3);
    script().ready = {"engineAds"};
    // engineAds is ready further down the plan, so the single recorded call shows that a failure
    // stops the walk here too. Unlike the interstitial, this request logs the reason.
    script().failing = {"admobrewarded.ShowAdmob"};
    ads().ShowRewardedAds(3);
    EXPECT_THAT(script().calls, ElementsAre("admobrewarded.ShowAdmob()"));
    EXPECT_TRUE(log().contains("AdsSequence: the rewarded video request failed: scripted failure"));
}

TEST_F(ShowingAdsTest, BannersOfKindZeroAndOneUseTheStoredUnitOfEachRequest) {
    startMenu();
    ads().ShowBannerAds(0); // never fetched: the empty unit
    ASSERT_TRUE(runtime->prefs()->setString("ID_2", "unit-a"));
    ads().ShowBannerAds(0);
    // The controller's own list is changed to show that it is not consulted: the unit is read from
    // the stored ID_2 at each request, which is why "unit-b" takes effect without a restart. Kind
    // 2 leads to no call, and NativeDestroy removes the banner just as DestroyBannerAds does.
    ads().AdIdList.AdmobBannerAdUnitID = "not this one";
    ASSERT_TRUE(runtime->prefs()->setString("ID_2", "unit-b"));
    ads().ShowBannerAds(1);
    ads().ShowBannerAds(2);
    ads().DestroyBannerAds();
    ads().NativeDestroy();
    EXPECT_THAT(script().calls,
                ElementsAre("admobBanner.RequestBanner()", "admobBanner.RequestBanner(unit-a)",
                            "admobBanner.RequestBannerLoding(unit-b)", "admobBanner.DestroyBanner()",
                            "admobBanner.DestroyBanner()"));
    EXPECT_TRUE(log().contains("unit-a"));
    EXPECT_FALSE(log().contains("unit-b")) << "only a kind 0 banner logs its unit";
}

TEST_F(ShowingAdsTest, TheReloadCheckReloadsTheNetworksMarkedFailed) {
    startMenu();
    // Both texts read "Failed" after the start, so both networks reload, engineAds first. Any
    // other text, such as "called" or "Loaded", keeps a network out of the check.
    ads().LoadRewarded();
    EXPECT_THAT(script().calls, ElementsAre("engineAds.Loadreward()", "admobrewarded.Loadreward()"));

    adAvailable::AdmobRewardLoaded.set("called");
    script().calls.clear();
    ads().LoadRewarded();
    EXPECT_THAT(script().calls, ElementsAre("engineAds.Loadreward()"));

    adAvailable::EngineAdsRewardLoaded.set("Loaded");
    adAvailable::AdmobRewardLoaded.set("Failed");
    script().failing = {"admobrewarded.Loadreward"};
    script().calls.clear();
    ads().LoadRewarded();
    EXPECT_THAT(script().calls, ElementsAre("admobrewarded.Loadreward()"));
    EXPECT_TRUE(log().contains("AdsSequence: the rewarded reload check failed: scripted failure"));
    EXPECT_FALSE(ads().IsRewardedVideoAvailable(3));
}

TEST_F(ShowingAdsTest, AFailedEngineReloadEndsTheCheckBeforeAdMob) {
    startMenu();
    // Nothing is recorded for AdMob although its text is "Failed" as well: the two reloads share
    // one check, and the first failure ends it.
    script().failing = {"engineAds.Loadreward"};
    ads().LoadRewarded();
    EXPECT_THAT(script().calls, ElementsAre("engineAds.Loadreward()"));
}

TEST_F(ShowingAdsTest, TheTextsStartAtFailedWithEveryRun) {
    startMenu();
    adAvailable::AdmobRewardLoaded.set("Loaded");
    adAvailable::EngineAdsRewardLoaded.set("Loaded");
    startMenu();
    EXPECT_EQ(adAvailable::AdmobRewardLoaded.get(), "Failed");
    EXPECT_EQ(adAvailable::EngineAdsRewardLoaded.get(), "Failed");
}

TEST_F(ShowingAdsTest, TheRewardedCompletionCallsItsHandlersInOrderUntilTheyAreRemoved) {
    startMenu();
    ads().onRewardedVideoAdCompleted(); // no handler: nothing happens
    std::vector<int> calls;
    const auto first = AdsSequence::onRewardedVideoAdCompletedEvent.add([&calls] { calls.push_back(1); });
    AdsSequence::onRewardedVideoAdCompletedEvent.add([&calls] { calls.push_back(2); });
    ads().onRewardedVideoAdCompleted();
    // Removal goes by the value that add returned, so the second handler stays and the calls
    // become 1, 2 and then 2. It is dropped by the new run further down.
    AdsSequence::onRewardedVideoAdCompletedEvent.remove(first);
    ads().onRewardedVideoAdCompleted();
    EXPECT_THAT(calls, ElementsAre(1, 2, 2));
    startMenu();
    ads().onRewardedVideoAdCompleted();
    EXPECT_EQ(calls.size(), 3u) << "a new run starts without the handlers of the last";
}

} // namespace
} // namespace sky::test
