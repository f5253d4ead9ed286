/*
 * Runs a banner from load to removal. A load ends later through the network's timer, and endLoad
 * then puts look_ on the AdScreen. onScreen_ keeps the id that showBanner returned, with 0 for
 * none, which works because AdScreen numbers from 1.
 */
#include "platform/sdk/AdmobBannerView.h"

#include "platform/core/Log.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkNetwork.h"

namespace sky {

AdmobBannerView::AdmobBannerView(SdkNetwork& network, std::string unit, BannerSize size, BannerPlace place)
    : network_(network), look_(network.adOnScreen(AdFormat::Banner, std::move(unit))) {
    look_.size = size;
    look_.place = place;
}

AdmobBannerView::AdmobBannerView(SdkNetwork& network, std::string unit, BannerSize size, int x, int y)
    : network_(network), look_(network.adOnScreen(AdFormat::Banner, std::move(unit))) {
    look_.size = size;
    look_.x = x;
    look_.y = y;
}

std::string AdmobBannerView::where() const {
    // A named place wins over coordinates; without one, x 10 and y 20 end the text with " at
    // 10,20".
    if (look_.place) return look_.size.text() + (*look_.place == BannerPlace::Top ? " top" : " bottom");
    return look_.size.text() + " at " + std::to_string(look_.x) + "," + std::to_string(look_.y);
}

void AdmobBannerView::load(const AdmobRequest& request) {
    // Recorded before the check, so a call on a destroyed banner still shows in the journal.
    network_.record("banner", "load", look_.unit, request, where());
    if (destroyed_) return;
    const AdBehaviour behaviour = network_.behaviour();
    const bool filled = behaviour.loadEndFor(look_.unit, kAdmobNoUnit).filled;
    // The captured pointer keeps the view alive until the timer runs, so the view must be owned by
    // a shared_ptr.
    network_.after(behaviour.loadSeconds, [self = shared_from_this(), load = state_.begin(), filled] {
        self->endLoad(load, filled);
    });
}

void AdmobBannerView::endLoad(std::uint64_t load, bool filled) {
    if (!state_.end(load, filled) || destroyed_) return;
    if (!filled) {
        log().debug("AdMob: the banner " + look_.text() + " did not load");
        return;
    }
    // A hide made while the load was running keeps the banner off, and a banner already up is not
    // added a second time.
    if (!hidden_ && !onScreen_) onScreen_ = network_.screen().showBanner(look_);
}

void AdmobBannerView::hide() {
    network_.record("banner", "hide", look_.unit, {}, where());
    hidden_ = true;
    leaveScreen();
}

void AdmobBannerView::destroy() {
    network_.record("banner", "destroy", look_.unit, {}, where());
    destroyed_ = true;
    leaveScreen();
}

void AdmobBannerView::leaveScreen() {
    if (onScreen_) network_.screen().remove(onScreen_);
    // Clearing the id makes isVisible false and lets destroy follow hide without removing twice.
    onScreen_ = 0;
}

} // namespace sky
