/*
 * Serves ad configuration documents from a local web server and checks what Reader makes of them:
 * the plans per placement, the identifiers stored under PrefKeys::AdIds, and the promoted games'
 * pictures and links. A test typically varies an attribute of fullEntry(), calls read() and
 * compares the outcome; tests that act between start and answer call startReader() and settle()
 * themselves. Adapter calls are observed through script(), which keeps their order. No connection,
 * a failed request, a malformed document and an incomplete entry end differently, so missing
 * effects are checked as well.
 */
#include "game/common/PrefKeys.h"
#include "tests/ads/ReaderFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sky::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using I = MyInterstitialAdsMediation;
using R = MyRewardedVideoAdsMediation;
using N = MyNativeAdsMediation;

using ReaderTest = ReaderFixture;

// The calls a complete entry causes, in the order of the adapters and not of the slots: slot 5
// goes to engineAds before slot 4 goes to applovin. Tests compare the whole list, so an added or
// reordered start fails them.
const std::vector<std::string> kAdapterStarts = {"admob.RequestInterstitial(S0)",
                                                 "admobrewarded.initialize(S1)", "engineAds.initialize(S5)",
                                                 "applovin.initialize(S4)", "fb.Init_Fb(S7)"};

TEST_F(ReaderTest, TheFetchedDocumentConfiguresThePlansTheIdentifiersAndThePromotedGames) {
    const std::string text = document(element(fullEntry()));
    read(text);

    EXPECT_EQ(reader().url, server.url(kDocumentPath));
    EXPECT_EQ(server.hits(kDocumentPath), 1);
    EXPECT_TRUE(AdsSequence::Internet_Available.get());
    EXPECT_TRUE(log().contains(text)) << "the whole answer is logged";
    EXPECT_THAT(interstitials(0), ElementsAre(I::ADMOBINTERSTITIAL, I::UNITYADS));
    EXPECT_THAT(interstitials(1), ElementsAre(I::APPLOVININTERSTITIAL));
    EXPECT_THAT(interstitials(2), ElementsAre(I::FACEBOOKINTERSTITIAL, I::ADMOBINTERSTITIAL));
    EXPECT_THAT(interstitials(3), IsEmpty());
    EXPECT_THAT(interstitials(4), ElementsAre(I::UNITYADS));
    EXPECT_THAT(rewarded(3), ElementsAre(R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED));
    EXPECT_THAT(natives(3), ElementsAre(N::AdmobNative));
    for (std::size_t slot = 0; slot < kAdIdSlots; ++slot) {
        // Slots 0 to 10 except 6 come from the entry, so slot 5 holds "S5" while slot 6 and those
        // above 10 hold an empty string. The hasString check tells such a slot from a key never
        // written.
        const bool filled = slot <= 10 && slot != 6;
        EXPECT_EQ(prefs().getString(PrefKeys::AdIds[slot]), filled ? "S" + std::to_string(slot) : "") << slot;
        EXPECT_TRUE(prefs().hasString(PrefKeys::AdIds[slot])) << slot;
    }
    EXPECT_EQ(script().calls, kAdapterStarts);
    EXPECT_TRUE(log().contains("image "));
    EXPECT_EQ(prefs().getString("storeLink1"), "https://store.example/b");
    EXPECT_EQ(prefs().getString("ImageName_1"), "b.png") << "the pop-up downloaded the pictures";
}

TEST_F(ReaderTest, WithoutAConnectionNothingIsRequestedAndNoPlanIsMade) {
    // The document is served although it must not be fetched: zero hits then show that Reader did
    // not ask, not that there was nothing to find.
    server.serve(kDocumentPath, document(element(fullEntry())));
    startReader("Config", {{"network.reachability", "none"}});
    settle();
    EXPECT_TRUE(log().contains("Internet Not Available..."));
    EXPECT_FALSE(AdsSequence::Internet_Available.get());
    EXPECT_EQ(server.hits(kDocumentPath), 0);
    EXPECT_FALSE(log().contains("Error"));
    for (int placement = 0; placement < 5; ++placement)
        EXPECT_THAT(interstitials(placement), IsEmpty());
    EXPECT_THAT(script().calls, IsEmpty());
}

TEST_F(ReaderTest, AFailedRequestFallsBackToTheBuiltInPlanAndTheStoredIdentifiers) {
    server.serve("/AdsXML/broken.xml", "oops", 500);
    server.serveNothing("/AdsXML/stalled.xml");
    server.serve("/AdsXML/huge.xml", document(std::string(2000, ' ')));
    fixtures::LocalWebServer closed;
    const std::string closedHost = closed.host();
    closed.stop();
    const std::map<std::string, std::string> cases[] = {
        {{"ads.config.host", closedHost}},
        {{"ads.config.package", "broken"}},
        {{"ads.config.package", "stalled"}, {"net.total-timeout", "0.3"}},
        {{"ads.config.package", "huge"}, {"net.max-text-bytes", "1000"}},
        // A name lookup that finds no answer: bounded in time like a connection.
        {{"ads.config.host", "ads-config.skybrawl.invalid"}, {"net.connect-timeout", "2"}},
        {{"ads.config.scheme", "file"}},
    };
    for (const auto& settings : cases) {
        const std::string label = settings.begin()->second;
        // This first start is preparation: the stored identifier is put in place after it, and the
        // second start runs the case. Log and calls are cleared in between, so the single "Error"
        // and the single adapter call belong to the second start.
        startReader("Config");
        (void)prefs().setString(PrefKeys::AdIds[0], "stored interstitial");
        log().clear();
        script().calls.clear();
        startReader("Config", settings);
        settle();
        EXPECT_EQ(log().count("Error"), 1) << label;
        EXPECT_TRUE(AdsSequence::Internet_Available.get()) << label;
        for (int placement = 0; placement < 5; ++placement)
            EXPECT_EQ(interstitials(placement).size(), 4u) << label;
        EXPECT_THAT(rewarded(3),
                    ElementsAre(R::UNITYADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED));
        // The fallback starts the AdMob interstitial alone, with the stored identifier, where a
        // complete document would cause the five calls of kAdapterStarts.
        EXPECT_THAT(script().calls, ElementsAre("admob.RequestInterstitial(stored interstitial)")) << label;
        EXPECT_FALSE(log().contains("image ")) << label;
    }
}

// The request itself succeeds with status 200, so the built-in plan of a failed request does not
// step in and the placement stays empty. The texts cover a mismatched tag, no root at all, two
// roots, text after the root and an unclosed attribute value.
TEST_F(ReaderTest, ADocumentThatIsNotWellFormedConfiguresNothingAndIsNoRequestError) {
    for (const std::string text : {"<Ads><IDs></Ads>", "", "plain text", "<Ads/><Ads/>", "<Ads/>trailing",
                                   "<Ads><IDs MainMenu=\"UNITYADS></Ads>"}) {
        server.serve(kDocumentPath, text, 200, "text/xml");
        log().clear();
        startReader();
        settle();
        EXPECT_TRUE(log().contains(text)) << "the answer is logged before it is parsed";
        bool reported = false;
        for (const LogLine& line : log().lines())
            reported |=
                line.text.starts_with("Reader: the ad configuration is not a well-formed XML document: ");
        EXPECT_TRUE(reported) << text;
        EXPECT_FALSE(log().contains("Error")) << text;
        EXPECT_THAT(interstitials(0), IsEmpty()) << text;
        EXPECT_THAT(script().calls, IsEmpty()) << text;
    }
}

TEST_F(ReaderTest, OnlyTheRootsOwnIDsChildrenInNoNamespaceConfigure) {
    const Attributes entry = fullEntry();
    const std::string cases[] = {
        "<Ads><Other/><Group>" + element(entry) + "</Group>" + element(entry, "ids") + "</Ads>",
        "<Ads xmlns=\"urn:skybrawl:ads\">" + element(entry) + "</Ads>",
        "<a:Ads xmlns:a=\"urn:skybrawl:ads\">" + element(entry, "a:IDs") + "</a:Ads>",
    };
    // These cases run before the entry that does configure something: the check that no identifier
    // is stored holds only while no earlier read has stored one.
    for (const std::string& text : cases) {
        log().clear();
        read(text);
        EXPECT_THAT(interstitials(0), IsEmpty()) << text;
        EXPECT_THAT(script().calls, IsEmpty()) << text;
        EXPECT_FALSE(log().contains("image ")) << text;
        EXPECT_FALSE(prefs().hasString(PrefKeys::AdIds[0])) << text;
    }
    // A namespace declared but not used leaves the entry in none.
    read("<a:Ads xmlns:a=\"urn:skybrawl:ads\" xmlns=\"\">" + element(entry) + "</a:Ads>");
    EXPECT_THAT(interstitials(0), ElementsAre(I::ADMOBINTERSTITIAL, I::UNITYADS));
}

TEST_F(ReaderTest, AMissingPromotionGroupLeavesTheAdGroupToRun) {
    const std::string cases[] = {
        element(without(fullEntry(), "storeLink")),
        element(without(fullEntry(), "imgLinks")),
        // The pop-up refuses a picture list shorter than the store list.
        element([this] {
            Attributes entry = fullEntry();
            entry["imgLinks"] = server.url("/games/a.png");
            return entry;
        }()),
    };
    for (const std::string& entry : cases) {
        log().clear();
        script().calls.clear();
        read(document(entry));
        EXPECT_FALSE(log().contains("image ")) << entry;
        EXPECT_THAT(interstitials(4), ElementsAre(I::UNITYADS)) << entry;
        EXPECT_EQ(script().calls, kAdapterStarts) << entry;
    }
    // Without a pop-up the ad group runs all the same.
    script().calls.clear();
    read(document(element(fullEntry())));
    EXPECT_EQ(script().calls, kAdapterStarts);
}

TEST_F(ReaderTest, AnAdAttributeMissingHalfWayKeepsWhatCameBeforeAndStoresNoIdentifier) {
    server.serve(kDocumentPath, document(element(without(fullEntry(), "OnFailure"))));
    startReader();
    // Set between start and answer so that the halted entry finds a plan already there. CHARTBOOST
    // is not what fullEntry() gives placement 2, so finding it afterwards shows that the placement
    // was left alone.
    interstitialPlan(2, {"CHARTBOOST"});
    settle();
    // Attributes are applied one by one: placements 0 and 1 come before the missing OnFailure and
    // have new plans, while placement 4 and the rewarded plan come after it and stay empty.
    EXPECT_THAT(interstitials(0), ElementsAre(I::ADMOBINTERSTITIAL, I::UNITYADS));
    EXPECT_THAT(interstitials(1), ElementsAre(I::APPLOVININTERSTITIAL));
    EXPECT_THAT(interstitials(2), ElementsAre(I::CHARTBOOST)) << "kept what it had";
    EXPECT_THAT(interstitials(4), IsEmpty());
    EXPECT_THAT(rewarded(3), IsEmpty());
    EXPECT_FALSE(prefs().hasString(PrefKeys::AdIds[0]));
    EXPECT_THAT(script().calls, IsEmpty());
    EXPECT_TRUE(log().contains("image ")) << "the promotion group ran first";

    // An identifier missing: every plan is in, the slots before it are filled, nothing stored.
    script().calls.clear();
    read(document(element(without(fullEntry(), "FacebookNativeId"))));
    EXPECT_THAT(natives(3), ElementsAre(N::AdmobNative));
    // Slot 9 belongs to the missing attribute. Slots are filled in memory first and stored only
    // after the last one is read, so even slot 0, which was read, is not in the store.
    EXPECT_EQ(reader().Adids[8], "S8");
    EXPECT_EQ(reader().Adids[9], "");
    EXPECT_FALSE(prefs().hasString(PrefKeys::AdIds[0]));
    EXPECT_THAT(script().calls, IsEmpty());
}

TEST_F(ReaderTest, WithoutAControllerOnlyThePromotedGamesAreTaken) {
    read(document(element(fullEntry())), "NoAds");
    EXPECT_TRUE(log().contains("image "));
    EXPECT_EQ(prefs().getString("ImageName_0"), "a.png");
    EXPECT_FALSE(prefs().hasString(PrefKeys::AdIds[0]));

    log().clear();
    startReader("NoAds", {{"ads.config.package", "absent"}});
    settle();
    EXPECT_TRUE(log().contains("Error"));
}

TEST_F(ReaderTest, EveryIDsElementAppliesInTurnSharingTheIdentifierSlots) {
    Attributes second = fullEntry();
    second["MainMenu"] = "APPLOVININTERSTITIAL";
    for (auto& [name, value] : second)
        if (value.starts_with("S")) value = "T" + value.substr(1);
    // Copied after the rewriting above, so its other identifiers start with "T". Without
    // UnityadsAppID the entry stops at slot 5; the two names set to "U" fill slots 0 and 4 before
    // that, but reach neither the store nor an adapter.
    Attributes third = without(second, "UnityadsAppID");
    for (const char* name : {"AdmobInterstitialAdUnitID", "ApplovinID"})
        third[name] = "U";
    read(document(element(fullEntry()) + element(second) + element(third)));

    EXPECT_THAT(interstitials(0), ElementsAre(I::APPLOVININTERSTITIAL));
    EXPECT_EQ(prefs().getString(PrefKeys::AdIds[0]), "T0") << "the third entry stored nothing";
    EXPECT_EQ(reader().Adids[0], "U");
    EXPECT_EQ(reader().Adids[4], "U");
    EXPECT_EQ(reader().Adids[5], "T5") << "a slot the third entry did not reach keeps the second's";
    EXPECT_EQ(script().calls.size(), 2 * kAdapterStarts.size()) << "the adapters start once per entry";
    EXPECT_EQ(script().calls.back(), "fb.Init_Fb(T7)");
}

TEST_F(ReaderTest, ListItemsAreNeitherTrimmedNorDropped) {
    Attributes entry = fullEntry();
    // Lists are split at commas alone, and an item that matches no name exactly becomes
    // FACEBOOKINTERSTITIAL: " UNITYADS" with its blank, the empty item between two commas, and the
    // one empty item of an empty attribute. The lower-case rewarded name becomes
    // UNITYADSREWARDEDVIDEO in the same way.
    entry["MainMenu"] = "ADMOBINTERSTITIAL, UNITYADS";
    entry["OnSuccess"] = "UNITYADS,,CHARTBOOST";
    entry["OnFailure"] = "";
    entry["onReward"] = "admobrewardedvideo";
    read(document(element(entry)));
    EXPECT_THAT(interstitials(0), ElementsAre(I::ADMOBINTERSTITIAL, I::FACEBOOKINTERSTITIAL));
    EXPECT_THAT(interstitials(1), ElementsAre(I::UNITYADS, I::FACEBOOKINTERSTITIAL, I::CHARTBOOST));
    EXPECT_THAT(interstitials(2), ElementsAre(I::FACEBOOKINTERSTITIAL));
    EXPECT_THAT(rewarded(3), ElementsAre(R::UNITYADSREWARDEDVIDEO));
}

TEST(ReaderAddressTest, TheAddressComesFromTheSettings) {
    Settings settings;
    settings.set("ads.config.host", "config.example:8080");
    settings.set("ads.config.package", "com.example.game");
    // With no scheme set, http applies. The host keeps its port, and the package with its dots
    // becomes the file name under /AdsXML/.
    EXPECT_EQ(Reader::configurationAddress(settings),
              "http://config.example:8080/AdsXML/com.example.game.xml");
    settings.set("ads.config.scheme", "https");
    EXPECT_EQ(Reader::configurationAddress(settings),
              "https://config.example:8080/AdsXML/com.example.game.xml");
}

} // namespace
} // namespace sky::test
