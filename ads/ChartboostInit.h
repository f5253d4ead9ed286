#pragma once

#include "ads/ChartboostAdapter.h"

namespace sky {

/// Chartboost is present but serves nothing: the controller passes over its plan entries, and
/// its set-up does nothing.
class ChartboostInit final : public ChartboostAdapter {
  public:
    AdAnswer cbInit(const std::string& appId, const std::string& appSignature) override;
};

} // namespace sky
