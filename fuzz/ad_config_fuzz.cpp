#include "ads/AdConfigDocument.h"
#include "ads/AdMediation.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Takes every step as the live pop-up and controller would, turning the plans' names into
// networks; every few steps it refuses, as a missing instance does, so the abandoned groups
// are reached too.
class Target final : public sky::AdConfigTarget {
  public:
    bool promoLinks(const std::vector<std::string>& storeIds,
                    const std::vector<std::string>& imgLinks) override {
        check(storeIds);
        check(imgLinks);
        return imgLinks.size() >= storeIds.size();
    }
    bool interstitialPlan(const std::vector<std::string>& names, int placement) override {
        return plan<sky::MyInterstitialAdsMediation>(names, placement);
    }
    bool rewardedPlan(const std::vector<std::string>& names, int placement) override {
        return plan<sky::MyRewardedVideoAdsMediation>(names, placement);
    }
    bool nativePlan(const std::vector<std::string>& names, int placement) override {
        return plan<sky::MyNativeAdsMediation>(names, placement);
    }
    bool identifiers(const sky::AdIdentifierArray&) override { return ++steps_ % 7 != 0; }

  private:
    template <class E> bool plan(const std::vector<std::string>& names, int placement) {
        check(names);
        if (placement < 0 || placement > 4) std::abort();
        if (sky::planFromNames<E>(names).size() != names.size()) std::abort();
        return ++steps_ % 5 != 0;
    }
    static void check(const std::vector<std::string>& items) {
        if (items.empty()) std::abort(); // a split gives one item at least
    }
    unsigned steps_ = 0;
};

} // namespace

// Any text must parse or be refused without a crash, and a parsed document must apply whole:
// every step within bounds, every list split into at least one item.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto document =
        sky::AdConfigDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!document) {
        if (error.empty()) std::abort();
        return 0;
    }
    Target target;
    sky::AdIdentifierArray ids;
    document->apply(target, ids);
    return 0;
}
