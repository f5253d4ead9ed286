/*
 * Fetches the ad configuration once per start and passes it on. seturl builds the address and
 * tests the connection, SendRequest starts a routine that waits for the answer, and getIDs applies
 * the parsed document through LiveConfigTarget to the live pop-up and controller. A request that
 * cannot be made or that fails goes to applyFallback instead. The parsed document is kept in
 * xmlObj, so getIDs can be called again without a new fetch.
 */
#include "ads/Reader.h"

#include "ads/AdConfigDocument.h"
#include "ads/AdsSequence.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentDescription.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequests.h"
#include "promo/Promo_Image.h"

namespace sky {

namespace {

// The document's steps go to the live pop-up and the live controller; a missing one ends
// its group.
class LiveConfigTarget final : public AdConfigTarget {
  public:
    // Both objects are looked up once, here, and held as plain pointers, so a target is made for
    // one application of the document and not kept.
    explicit LiveConfigTarget(Engine& engine)
        : popUp_(Promo_Image::ins.liveIn(engine)), ads_(AdsSequence::instance.liveIn(engine)) {}

    bool promoLinks(const std::vector<std::string>& storeIds,
                    const std::vector<std::string>& imgLinks) override {
        // False either when there is no pop-up or when the pop-up itself answers false; the
        // controller's steps below report only whether a controller exists.
        return popUp_ && popUp_->PromoLinks(storeIds, imgLinks);
    }
    bool interstitialPlan(const std::vector<std::string>& names, int placement) override {
        if (ads_) ads_->InspectorInterstitialAdsInit(names, placement);
        return ads_ != nullptr;
    }
    bool rewardedPlan(const std::vector<std::string>& names, int placement) override {
        if (ads_) ads_->InspectorRewardAdsInit(names, placement);
        return ads_ != nullptr;
    }
    bool nativePlan(const std::vector<std::string>& names, int placement) override {
        if (ads_) ads_->InspectorNativeAdsInit(names, placement);
        return ads_ != nullptr;
    }
    bool identifiers(const AdIdentifierArray& ids) override {
        if (ads_) ads_->AdsIdsInit(ids);
        return ads_ != nullptr;
    }

  private:
    Promo_Image* popUp_;
    AdsSequence* ads_;
};

} // namespace

void Reader::describe(ComponentDescription<Reader>&) {}

std::string Reader::configurationAddress(const Settings& settings) {
    return settings.get("ads.config.scheme", "http") + "://" + settings.get("ads.config.host") + "/AdsXML/" +
           settings.get("ads.config.package") + ".xml";
}

void Reader::onStart() {
    seturl();
    // The answer arrives on a later frame at the earliest, so the slots are empty before it.
    Adids = {};
}

void Reader::seturl() {
    const Settings* settings = engine().service<Settings>();
    const Settings none;
    url = configurationAddress(settings ? *settings : none);
    // Without a connection no request is made and no fallback plan is applied; only the shared
    // flag changes, which the rewarded reload check reads.
    if (networkReachability(settings ? *settings : none) == Reachability::None) {
        log().info("Internet Not Available...");
        AdsSequence::Internet_Available.set(false);
        return;
    }
    SendRequest();
    AdsSequence::Internet_Available.set(true);
}

void Reader::SendRequest() {
    WebRequests* requests = engine().service<WebRequests>();
    if (!requests) {
        // This runs inside seturl's call, not on a later frame, so the controller must already be
        // live for the fallback to reach it.
        applyFallback("this runtime makes no web requests");
        return;
    }
    startRoutine(WaitForRequest(requests->getText(url)));
}

// The request is taken by value: the routine's own shared pointer keeps it alive across the wait,
// after SendRequest has returned.
Routine Reader::WaitForRequest(std::shared_ptr<WebRequest> request) {
    co_await waitFor(*request);
    if (request->failed()) {
        applyFallback(request->error());
        co_return;
    }
    log().info(request->text());
    std::string error;
    auto document = AdConfigDocument::parse(request->text(), error);
    if (!document) {
        log().error("Reader: the ad configuration is not a well-formed XML document: " + error);
        // Leaves before xmlObj is set, so the last document that parsed stays in place.
        co_return;
    }
    xmlObj.set(std::move(document));
    getIDs();
}

void Reader::getIDs() {
    // The local shared pointer holds the document for the whole application, even if xmlObj is
    // replaced meanwhile.
    const std::shared_ptr<const AdConfigDocument> document = xmlObj.get();
    if (!document) return;
    LiveConfigTarget target(engine());
    document->apply(target, Adids);
}

void Reader::applyFallback(const std::string& reason) {
    log().debug("Reader: the ad configuration could not be fetched from " + url + ": " + reason);
    log().info("Error");
    AdsSequence* ads = AdsSequence::instance.liveIn(engine());
    if (!ads) return;
    ads->InspectorInterstitialAdsInit_Withoutnet();
    ads->InspectorRewardAdsInit_Withoutnet();
    ads->InspectorNativeAdsInit_Withoutnet();
    ads->AdsIdsInit_withoutNet();
}

} // namespace sky
