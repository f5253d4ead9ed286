/*
 * Keeps the list of ads on screen and runs a network's closing when its full-screen ad goes. Both
 * kinds of ad draw ids from one counter, so remove can look in both lists. Closing goes through
 * close, whether a caller, closeTop or ageFullScreen asks for it; remove drops the closing unrun.
 */
#include "platform/sdk/AdScreen.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace sky {

std::string AdOnScreen::text() const {
    const char* formats[] = {"interstitial", "rewarded", "banner"};
    // The array follows the order of AdFormat's enumerators, which index it; a new format needs
    // its entry here.
    return network + " " + formats[static_cast<int>(format)] + " " + (unit.empty() ? "\"\"" : unit);
}

int AdScreen::open(AdOnScreen ad, Closing closing) {
    ad.id = nextId_++;
    ad.shownFor = 0.0;
    log().debug("Ad on screen: " + ad.text());
    closings_[ad.id] = std::move(closing);
    fullScreen_.push_back(std::move(ad));
    return fullScreen_.back().id;
}

int AdScreen::showBanner(AdOnScreen ad) {
    ad.id = nextId_++;
    log().debug("Banner on screen: " + ad.text());
    banners_.push_back(std::move(ad));
    return banners_.back().id;
}

void AdScreen::remove(int id) {
    const auto sameId = [id](const AdOnScreen& ad) { return ad.id == id; };
    std::erase_if(fullScreen_, sameId);
    std::erase_if(banners_, sameId);
    closings_.erase(id);
}

bool AdScreen::closeTop() {
    return !fullScreen_.empty() && close(fullScreen_.back().id);
}

bool AdScreen::close(int id) {
    const auto ad = std::find_if(fullScreen_.begin(), fullScreen_.end(),
                                 [id](const AdOnScreen& a) { return a.id == id; });
    if (ad == fullScreen_.end()) return false;
    log().debug("Ad closed: " + ad->text());
    fullScreen_.erase(ad);
    // Off the screen first: the closing may bring the next ad up.
    Closing closing = std::move(closings_[id]);
    closings_.erase(id);
    if (closing) closing();
    return true;
}

void AdScreen::ageFullScreen(double seconds, double closeAfter) {
    // Ids are gathered first because close erases from fullScreen_, and a closing may open another
    // ad; either would break the loop above. An ad opened that way is not closed in this pass.
    std::vector<int> due;
    for (AdOnScreen& ad : fullScreen_) {
        ad.shownFor += seconds;
        if (closeAfter > 0 && ad.shownFor >= closeAfter) due.push_back(ad.id);
    }
    for (int id : due)
        close(id);
}

} // namespace sky
