#pragma once

#include "ads/AdNetworkIDs.h"

#include <string>
#include <vector>

namespace sky {

/// Where an ad configuration document's entries go, step by step in the order the document
/// is read. Each step answers false when it could not be applied (no instance to take it, or
/// the instance refused it); the document then abandons the rest of that group.
class AdConfigTarget {
  public:
    virtual ~AdConfigTarget() = default;

    [[nodiscard]] virtual bool promoLinks(const std::vector<std::string>& storeIds,
                                          const std::vector<std::string>& imgLinks) = 0;
    [[nodiscard]] virtual bool interstitialPlan(const std::vector<std::string>& names, int placement) = 0;
    [[nodiscard]] virtual bool rewardedPlan(const std::vector<std::string>& names, int placement) = 0;
    [[nodiscard]] virtual bool nativePlan(const std::vector<std::string>& names, int placement) = 0;
    [[nodiscard]] virtual bool identifiers(const AdIdentifierArray& ids) = 0;
};

} // namespace sky
