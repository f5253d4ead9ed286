/*
 * Checks how the ad controller starts and how it takes in its plans and identifiers. Adapters come
 * from the recording factory in the controller's first frame; plans arrive as lists of names or
 * are drawn by the built-in fallback; identifiers go to the preferences, to the AdIdList record
 * and then to the adapters. The script records adapter calls in order, so most expectations
 * compare whole sequences. A test that calls startMenu twice plays two runs on one device:
 * controller state is new, stored preferences remain.
 */
#include "ads/adAvailable.h"
#include "game/common/PrefKeys.h"
#include "tests/ads/AdsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sky::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using ControllerSetUpTest = AdsFixture;

// Each value names its own slot, "S0" in slot 0 and "S13" in slot 13, so an adapter call or a
// record field shows which slot it was filled from.
AdIdentifierArray numberedIds() {
    AdIdentifierArray ids;
    for (std::size_t slot = 0; slot < ids.size(); ++slot)
        ids[slot] = "S" + std::to_string(slot);
    return ids;
}

TEST_F(ControllerSetUpTest, StartMakesTheEightAdaptersInOrderAndResetsTheBookkeeping) {
    start("Menu");
    // The factory is provided after the scene is loaded but before the first frame, because the
    // controller asks for it when it starts. Until frames(1) runs nothing has been made.
    runtime.engine().provide<AdNetworkFactory>(&networks);
    EXPECT_THAT(script().made, IsEmpty()) << "the adapters are made when the controller starts";
    EXPECT_EQ(ads().scenesArray.size(), 5u);
    runtime.frames(1);

    EXPECT_THAT(script().made, ElementsAre("admobBanner", "admob", "engineAds", "applovin", "fb",
                                           "admobrewarded", "CBinit", "vungle_init"));
    EXPECT_THAT(script().calls, IsEmpty()) << "making an adapter calls no SDK";
    EXPECT_THAT(ads().sceneNumb, Each(-1));
    EXPECT_THAT(ads().Sub_scene, Each(-1));
    EXPECT_EQ(log().count("Start"), 1);
    for (const AdScene& scene : ads().scenesArray) {
        EXPECT_THAT(scene.interstialScene.interstitialAndVideoDetails, IsEmpty());
        EXPECT_FALSE(scene.bannerScene);
    }
}

TEST_F(ControllerSetUpTest, ASecondControllerIsRemovedAndTheFirstKeepsItsState) {
    AdsSequence& first = startMenu();
    interstitialPlan(1, {"ADMOBINTERSTITIAL", "UNITYADS", "APPLOVININTERSTITIAL"});
    first.AdsIdsInit(numberedIds());
    // With all three networks ready, only the rotation decides which one shows. The first request
    // takes "admob"; the one after the scene changes must take the second entry, "engineAds",
    // which a reset controller would not do.
    script().ready = {"admob", "engineAds", "applovin"};
    ASSERT_EQ(shownBy(1), "admob");

    // Both scene files hold a controller of their own, so each load brings a copy that has to give
    // way. The copy in "Other" has Test_Ads set to true, which is how the check on Test_Ads below
    // can tell whether its values leaked into the first one.
    for (const char* scene : {"Other", "Menu"}) {
        runtime.engine().loadScene(scene);
        runtime.frames(2);
        ASSERT_EQ(runtime.engine().activeScene(), scene);
        EXPECT_EQ(AdsSequence::instance.get(), &first);
        EXPECT_EQ(countNamed("AdsSequence"), 1) << "in " << scene;
    }
    EXPECT_EQ(log().count("Start"), 1);
    EXPECT_EQ(script().made.size(), 8u);
    EXPECT_FALSE(first.Test_Ads) << "the copy's designer values do not reach the live controller";
    EXPECT_EQ(first.AdIdList.AdmobInterstitialAdUnitID, "S0");
    EXPECT_EQ(shownBy(1), "engineAds") << "the rotation goes on where it was";
}

TEST_F(ControllerSetUpTest, NamesBecomePlanEntriesExactlyOrAsValueZero) {
    startMenu();
    ads().InspectorInterstitialAdsInit({""}, 0);
    // Names are matched exactly: a leading space, lower case, or a name of another ad kind misses.
    // A missed name is not dropped but becomes the enum's value zero, here FACEBOOKINTERSTITIAL,
    // so seven names still give seven entries and the rotation keeps its length.
    ads().InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL", " UNITYADS", "VUNGLEINTERSTITIAL", "EMPTY",
                                        "admobinterstitial", "ADMOBREWARDEDVIDEO", "CHARTBOOST"},
                                       1);
    ads().InspectorRewardAdsInit({"FACEBOOKREWARDED", "ADMOBREWARDEDVIDEO"}, 3);
    // The trailing space is enough to miss the name, so the second entry falls to the rewarded
    // kind's value zero, UNITYADSREWARDEDVIDEO. Each ad kind has its own zero: the lower-case
    // native name below ends as FacebookNative.
    ads().InspectorRewardAdsInit({"UNITYADS", "ADMOBREWARDEDVIDEO "}, 2);
    ads().InspectorNativeAdsInit({"admobnative", "AdmobNative"}, 3);

    using I = MyInterstitialAdsMediation;
    using R = MyRewardedVideoAdsMediation;
    using N = MyNativeAdsMediation;
    const auto& scenes = ads().scenesArray;
    EXPECT_THAT(scenes[0].interstialScene.interstitialAndVideoDetails, ElementsAre(I::FACEBOOKINTERSTITIAL));
    EXPECT_THAT(scenes[1].interstialScene.interstitialAndVideoDetails,
                ElementsAre(I::ADMOBINTERSTITIAL, I::FACEBOOKINTERSTITIAL, I::VUNGLEINTERSTITIAL,
                            I::FACEBOOKINTERSTITIAL, I::FACEBOOKINTERSTITIAL, I::FACEBOOKINTERSTITIAL,
                            I::CHARTBOOST));
    EXPECT_THAT(scenes[3].rewardedScene.RewardedVideoDetails,
                ElementsAre(R::FACEBOOKREWARDED, R::ADMOBREWARDEDVIDEO));
    EXPECT_THAT(scenes[2].rewardedScene.RewardedVideoDetails,
                ElementsAre(R::UNITYADSREWARDEDVIDEO, R::UNITYADSREWARDEDVIDEO));
    EXPECT_THAT(scenes[3].nativeAdScene.NativeDetails, ElementsAre(N::FacebookNative, N::AdmobNative));

    ads().InspectorInterstitialAdsInit({"UNITYADS"}, 1);
    EXPECT_THAT(scenes[1].interstialScene.interstitialAndVideoDetails, ElementsAre(I::UNITYADS))
        << "a plan is replaced whole";
    // There are five placements, 0 to 4, so 5 is the first index past the end. It is reported in
    // the log.
    ads().InspectorInterstitialAdsInit({"UNITYADS"}, 5);
    EXPECT_TRUE(log().contains("AdsSequence: there is no placement 5 for the interstitial plan"));
}

TEST_F(ControllerSetUpTest, FetchedIdentifiersAreStoredWholeAndStartTheAdaptersInOrder) {
    startMenu();
    // These two old values separate a field overwritten with an empty identifier from one that no
    // slot fills. Slot 11 is empty, so ChartboostAppID ends as ""; FacebookBannerId keeps its
    // text.
    ads().AdIdList.ChartboostAppID = "from before";
    ads().AdIdList.FacebookBannerId = "no slot";
    AdIdentifierArray ids = numberedIds();
    ids[6] = ids[11] = ids[12] = ""; // what a fetch leaves empty
    const std::size_t firstLine = log().lines().size();
    ads().AdsIdsInit(ids);

    // The starting order is not the slot order: slot 5 comes before slot 4, and slots 13 and 14
    // before slot 7. The banner and native identifiers in slots 2 and 3 are stored without any
    // adapter call at this point.
    EXPECT_THAT(script().calls, ElementsAre("admob.RequestInterstitial(S0)", "admobrewarded.initialize(S1)",
                                            "engineAds.initialize(S5)", "applovin.initialize(S4)",
                                            "vungle_init.init(S13, S14)", "fb.Init_Fb(S7)"));
    EXPECT_THAT(linesSince(firstLine), ElementsAre("S14")) << "the Vungle placement, before its set-up";
    for (std::size_t slot = 0; slot < ids.size(); ++slot) {
        // hasString is checked as well as the text, since slots 6, 11 and 12 must be stored as
        // empty strings rather than left out.
        EXPECT_TRUE(runtime->prefs()->hasString(PrefKeys::AdIds[slot])) << slot;
        EXPECT_EQ(runtime->prefs()->getString(PrefKeys::AdIds[slot]), ids[slot]) << slot;
    }
    const AdNetworkIDs& record = ads().AdIdList;
    EXPECT_EQ(record.AdmobBannerAdUnitID, "S2");
    EXPECT_EQ(record.AdmobNativeAdUnitID, "S3");
    EXPECT_EQ(record.ChartboostAppID, "");
    EXPECT_EQ(record.StartappApplicationId, "");
    EXPECT_EQ(record.FacebookBannerId, "no slot") << "slots 8 to 10 fill no field";
    EXPECT_EQ(record.FacebookRewardedUnitId, "");
}

TEST_F(ControllerSetUpTest, OnlyAdaptersWithAnIdentifierStart) {
    startMenu();
    AdIdentifierArray ids;
    // One filled slot out of fifteen gives one adapter call, while the preferences still receive
    // all fifteen keys.
    ids[1] = "rewarded-unit";
    ads().AdsIdsInit(ids);
    EXPECT_THAT(script().calls, ElementsAre("admobrewarded.initialize(rewarded-unit)"));
    for (std::size_t slot = 0; slot < ids.size(); ++slot)
        EXPECT_TRUE(runtime->prefs()->hasString(PrefKeys::AdIds[slot]))
            << "empty slots are written too: " << slot;
    EXPECT_EQ(runtime->prefs()->getString("ID_1"), "rewarded-unit");
}

TEST_F(ControllerSetUpTest, AFailingSetUpEndsTheIdentifierApplication) {
    startMenu();
    // The second set-up in the order fails. Its call is still recorded, but nothing after it is,
    // so the engine vendor, AppLovin, Vungle and Facebook stay unstarted. Slot 14 being stored and
    // slot 7 being in the record show that neither depends on the adapters starting.
    script().failing = {"admobrewarded.initialize"};
    ads().AdsIdsInit(numberedIds());
    EXPECT_THAT(script().calls, ElementsAre("admob.RequestInterstitial(S0)", "admobrewarded.initialize(S1)"));
    EXPECT_EQ(runtime->prefs()->getString("ID_14"), "S14") << "the identifiers are stored all the same";
    EXPECT_EQ(ads().AdIdList.FacebookInterstitialUnitId, "S7");
    EXPECT_TRUE(log().contains("AdsSequence: an ad network's set-up failed and the ones after it were not "
                               "started: scripted failure"));
}

// The Reader's fallback when its request reports an error.
void applyBuiltInPlan(AdsSequence& ads) {
    // The three plans are filled first and the stored identifiers are applied last, which is the
    // step that starts adapters.
    ads.InspectorInterstitialAdsInit_Withoutnet();
    ads.InspectorRewardAdsInit_Withoutnet();
    ads.InspectorNativeAdsInit_Withoutnet();
    ads.AdsIdsInit_withoutNet();
}

TEST_F(ControllerSetUpTest, AfterARequestErrorTheIdentifiersOfAnEarlierFetchStartTheAdaptersButVungle) {
    startMenu();
    ads().AdsIdsInit(numberedIds()); // an earlier run's fetch
    startMenu();                     // the next run, on the same device
    // The new run has an empty record, so identifiers can now come only from the preferences.
    // Compared with a fetch, the Vungle call is absent even though VungleID is filled again from
    // slot 13.
    script().calls.clear();
    applyBuiltInPlan(ads());
    EXPECT_THAT(script().calls,
                ElementsAre("admob.RequestInterstitial(S0)", "admobrewarded.initialize(S1)",
                            "engineAds.initialize(S5)", "applovin.initialize(S4)", "fb.Init_Fb(S7)"));
    EXPECT_EQ(ads().AdIdList.VungleID, "S13");
    EXPECT_EQ(ads().AdIdList.ChartboostAppSignature, "S12");
    EXPECT_EQ(ads().AdIdList.FacebookRewardedUnitId, "") << "slot 8 is never read back";
}

TEST_F(ControllerSetUpTest, ADeviceThatNeverFetchedStartsNoAdapterWhileTheDrawnPlansStillNameNetworks) {
    startMenu();
    const std::size_t firstLine = log().lines().size();
    applyBuiltInPlan(ads());
    EXPECT_THAT(script().calls, IsEmpty());

    std::vector<std::string> drawn;
    for (const AdScene& scene : ads().scenesArray) {
        // Five placements with four draws each give twenty networks, collected in placement order
        // so that they can be compared with the log lines one by one.
        ASSERT_EQ(scene.interstialScene.interstitialAndVideoDetails.size(), 4u);
        for (const MyInterstitialAdsMediation network : scene.interstialScene.interstitialAndVideoDetails) {
            EXPECT_LE(static_cast<int>(network), 4) << "Vungle is never drawn";
            drawn.emplace_back(memberName(network));
        }
    }
    EXPECT_THAT(linesSince(firstLine), ElementsAreArray(drawn)) << "each drawn network is logged by name";

    using R = MyRewardedVideoAdsMediation;
    EXPECT_THAT(ads().scenesArray[3].rewardedScene.RewardedVideoDetails,
                ElementsAre(R::UNITYADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED));
    EXPECT_THAT(ads().scenesArray[3].nativeAdScene.NativeDetails,
                ElementsAre(MyNativeAdsMediation::FacebookNative, MyNativeAdsMediation::AdmobNative));
    EXPECT_THAT(ads().scenesArray[0].rewardedScene.RewardedVideoDetails, IsEmpty());

    // Nothing was ever set up, so nothing is ready: requests try their networks and show nothing.
    for (int placement = 0; placement < AdsSequence::kPlacements; ++placement)
        ads().ShowInterstitialAds(placement);
    EXPECT_THAT(script().shown, IsEmpty());
    ads().ShowRewardedAds(3);
    // The rewarded plan for placement 3 names three networks, so the call list may hold more than
    // this one; only the engine vendor's request is looked for.
    EXPECT_THAT(script().calls, ::testing::Contains("engineAds.ShowRewardedAd(rewardedVideo)"));
}

TEST_F(ControllerSetUpTest, TheBuiltInPlanDrawsFromTheEnginesGenerator) {
    auto drawWithSeed = [this](std::uint32_t seed) {
        // The run is restarted before seeding, so each draw begins from the same state and the
        // seed is set on the engine that makes the draw. The result lists all twenty networks.
        startMenu();
        runtime.engine().random().seed(seed);
        ads().InspectorInterstitialAdsInit_Withoutnet();
        std::vector<MyInterstitialAdsMediation> all;
        for (const AdScene& scene : ads().scenesArray)
            for (const auto network : scene.interstialScene.interstitialAndVideoDetails)
                all.push_back(network);
        return all;
    };
    EXPECT_EQ(drawWithSeed(2024), drawWithSeed(2024));
    // Both seeds are fixed, so this comparison comes out the same on each run and cannot fail by
    // an unlucky draw.
    EXPECT_NE(drawWithSeed(2024), drawWithSeed(7));
}

} // namespace
} // namespace sky::test
