#pragma once

#include "platform/sdk/SdkCall.h"

#include <mutex>
#include <vector>

namespace sky {

/// Every call the game made into the ad SDK stand-ins, oldest first. Calls come from the frame
/// thread and from the SDKs' callback threads (a handler that starts a load).
class SdkJournal {
  public:
    void record(SdkCall call);
    /// The calls' texts, from the one at position first on.
    [[nodiscard]] std::vector<std::string> texts(std::size_t first = 0) const;
    [[nodiscard]] std::size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::vector<SdkCall> calls_;
};

} // namespace sky
