#pragma once

#include <string>
#include <utility>

namespace sky {

/// What a network adapter answers. A show is shown when its network has an ad on screen now,
/// and nothingShown when it had none ready (the adapter may have started a load); a set-up, a
/// reload or a banner call that did its work answers nothingShown too. An operation that could
/// not be done at all (an adapter asked to show before it was set up) answers a failure with
/// its reason: the controller ends the request there. Adapters report failures this way only,
/// never by throwing.
class [[nodiscard]] AdAnswer {
  public:
    static AdAnswer shown() { return AdAnswer(true, false, {}); }
    static AdAnswer nothingShown() { return AdAnswer(false, false, {}); }
    static AdAnswer failure(std::string reason) { return AdAnswer(false, true, std::move(reason)); }

    [[nodiscard]] bool isShown() const { return shown_; }
    [[nodiscard]] bool failed() const { return failed_; }
    /// Why it failed; empty when it did not.
    [[nodiscard]] const std::string& reason() const { return reason_; }

  private:
    AdAnswer(bool shown, bool failed, std::string reason)
        : shown_(shown), failed_(failed), reason_(std::move(reason)) {}

    bool shown_;
    bool failed_;
    std::string reason_;
};

} // namespace sky
