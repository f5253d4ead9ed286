#pragma once

#include "ads/AdMediation.h"

#include <vector>

namespace sky {

/// The native-ad networks of one placement, position 0 first. The plan is kept, though nothing
/// shows native ads. Empty until a plan is applied; applying one replaces the whole list.
struct NativeAds {
    std::vector<MyNativeAdsMediation> NativeDetails;
};

} // namespace sky
