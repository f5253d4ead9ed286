#pragma once

#include "ads/AdAnswer.h"

#include <string>

namespace sky {

/// The Chartboost adapter (ChartboostInit). The controller makes one but never calls it: its
/// plan entries are passed over.
class ChartboostAdapter {
  public:
    virtual ~ChartboostAdapter() = default;
    virtual AdAnswer cbInit(const std::string& appId, const std::string& appSignature) = 0;
};

} // namespace sky
