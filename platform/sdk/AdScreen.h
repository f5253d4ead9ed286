#pragma once

#include "platform/sdk/AdOnScreen.h"

#include <functional>
#include <map>
#include <vector>

namespace sky {

/// What the ad networks have on screen: full-screen ads stacked in the order they came up, and
/// banners. A host draws them; the player (or a scenario's close-ad, or the headless host after
/// a while) closes the top full-screen ad, which runs its network's closing. Frame thread only.
class AdScreen {
  public:
    using Closing = std::function<void()>;

    /// A full-screen ad comes up on top; closing runs once it has left the screen.
    int open(AdOnScreen ad, Closing closing);
    /// A banner stays up until it is removed.
    int showBanner(AdOnScreen ad);
    /// Takes an ad off the screen without running its closing (a banner hidden or destroyed).
    void remove(int id);
    /// The top full-screen ad leaves and its closing runs; false when there is none.
    bool closeTop();
    bool close(int id);
    /// Ages the full-screen ads; those up for closeAfter seconds or more (when it is positive)
    /// are closed.
    void advance(double seconds, double closeAfter) {
        if (!fullScreen_.empty()) ageFullScreen(seconds, closeAfter);
    }

    /// Bottom first.
    [[nodiscard]] const std::vector<AdOnScreen>& fullScreen() const { return fullScreen_; }
    [[nodiscard]] const std::vector<AdOnScreen>& banners() const { return banners_; }
    /// The full-screen ad on top; null when there is none.
    [[nodiscard]] const AdOnScreen* top() const {
        return fullScreen_.empty() ? nullptr : &fullScreen_.back();
    }

  private:
    void ageFullScreen(double seconds, double closeAfter);

    int nextId_ = 1;
    std::vector<AdOnScreen> fullScreen_;
    std::vector<AdOnScreen> banners_;
    std::map<int, Closing> closings_;
};

} // namespace sky
