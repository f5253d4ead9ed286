#pragma once

#include "ads/AdNetworkFactory.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sky::test {

/// How the recording adapters answer and what they were asked, shared by the eight of them.
/// Adapters are named after the controller's fields ("admob", "engineAds", ...); a call is
/// recorded as "field.Operation(arguments)", as in "admob.RequestInterstitial(I0)".
struct NetworkScript {
    /// Fields whose shows answer that an ad is on screen.
    std::set<std::string> ready;
    /// "field.Operation"s that answer a failure.
    std::set<std::string> failing;
    std::vector<std::string> calls;
    /// The fields whose show put an ad on screen, in order.
    std::vector<std::string> shown;
    /// The fields in the order the factory made their adapters.
    std::vector<std::string> made;

    AdAnswer answer(const std::string& field, const std::string& operation, const std::string& arguments,
                    bool isShow) {
        calls.push_back(field + "." + operation + arguments);
        if (failing.contains(field + "." + operation)) return AdAnswer::failure("scripted failure");
        if (!isShow || !ready.contains(field)) return AdAnswer::nothingShown();
        shown.push_back(field);
        return AdAnswer::shown();
    }
};

/// A test double of every adapter kind; one instance stands for one field of the controller.
class RecordingNetwork final : public AdmobBannerAdapter,
                               public AdmobInterstitialAdapter,
                               public AdmobRewardedAdapter,
                               public EngineAdsAdapter,
                               public ApplovinAdapter,
                               public FacebookAdapter,
                               public ChartboostAdapter,
                               public VungleAdapter {
  public:
    RecordingNetwork(std::string field, NetworkScript& script) : field_(std::move(field)), script_(script) {}

    AdAnswer RequestBanner(const std::string& id) override { return set("RequestBanner", {id}); }
    AdAnswer RequestBannerLoding(const std::string& id) override { return set("RequestBannerLoding", {id}); }
    AdAnswer DestroyBanner() override { return set("DestroyBanner"); }
    AdAnswer RequestInterstitial(const std::string& id) override { return set("RequestInterstitial", {id}); }
    AdAnswer ShowAdmob() override { return show("ShowAdmob"); }
    AdAnswer initialize(const std::string& id) override { return set("initialize", {id}); }
    AdAnswer Loadreward() override { return set("Loadreward"); }
    AdAnswer Show() override { return show("Show"); }
    AdAnswer ShowRewardedAd(const std::string& zone) override { return show("ShowRewardedAd", {zone}); }
    AdAnswer ShowInterstitial() override { return show("ShowInterstitial"); }
    AdAnswer Init_Fb(const std::string& id) override { return set("Init_Fb", {id}); }
    AdAnswer cbInit(const std::string& appId, const std::string& signature) override {
        return set("cbInit", {appId, signature});
    }
    AdAnswer init(const std::string& id, const std::string& placementId) override {
        return set("init", {id, placementId});
    }

  private:
    using Arguments = std::vector<std::string>;
    AdAnswer set(const char* operation, const Arguments& arguments = {}) {
        return script_.answer(field_, operation, listed(arguments), false);
    }
    AdAnswer show(const char* operation, const Arguments& arguments = {}) {
        return script_.answer(field_, operation, listed(arguments), true);
    }
    static std::string listed(const Arguments& arguments) {
        std::string text = "(";
        for (std::size_t i = 0; i < arguments.size(); ++i)
            text += (i ? ", " : "") + arguments[i];
        return text + ")";
    }

    std::string field_;
    NetworkScript& script_;
};

/// Makes recording adapters; a test provides it to the engine before the controller starts.
class RecordingFactory : public AdNetworkFactory {
  public:
    NetworkScript script;

    std::unique_ptr<AdmobBannerAdapter> makeAdmobBanner(Engine&) override { return make("admobBanner"); }
    std::unique_ptr<AdmobInterstitialAdapter> makeAdmobInit(Engine&) override { return make("admob"); }
    std::unique_ptr<EngineAdsAdapter> makeEngineAdsInit(Engine&) override { return make("engineAds"); }
    std::unique_ptr<ApplovinAdapter> makeApplovinInit(Engine&) override { return make("applovin"); }
    std::unique_ptr<FacebookAdapter> makeFacebookInit(Engine&) override { return make("fb"); }
    std::unique_ptr<AdmobRewardedAdapter> makeAdmobrewardedInit(Engine&) override {
        return make("admobrewarded");
    }
    std::unique_ptr<ChartboostAdapter> makeChartboostInit(Engine&) override { return make("CBinit"); }
    std::unique_ptr<VungleAdapter> makeVungle_Ads(Engine&) override { return make("vungle_init"); }

  private:
    std::unique_ptr<RecordingNetwork> make(const std::string& field) {
        script.made.push_back(field);
        return std::make_unique<RecordingNetwork>(field, script);
    }
};

} // namespace sky::test
