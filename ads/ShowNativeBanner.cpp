/*
 * Ties the cross-promotion pop-up and a banner to the time this component is enabled: enabling
 * asks for both, disabling takes both down. Each is looked up anew every time, so either may be
 * missing or replaced in between.
 */
#include "ads/ShowNativeBanner.h"

#include "ads/AdsSequence.h"
#include "platform/data/ComponentDescription.h"
#include "promo/Promo_Image.h"

namespace sky {

void ShowNativeBanner::describe(ComponentDescription<ShowNativeBanner>& d) {
    d.field("Nativeargu", &ShowNativeBanner::Nativeargu).field("BanerArgue", &ShowNativeBanner::BanerArgue);
}

// A missing pop-up or controller is passed over.
void ShowNativeBanner::onEnable() {
    if (Promo_Image* popUp = Promo_Image::ins.liveIn(engine())) popUp->showPopUp();
    if (AdsSequence* ads = AdsSequence::instance.liveIn(engine())) ads->ShowBannerAds(BanerArgue);
}

void ShowNativeBanner::onDisable() {
    if (Promo_Image* popUp = Promo_Image::ins.liveIn(engine())) popUp->destroyPopUp();
    if (AdsSequence* ads = AdsSequence::instance.liveIn(engine())) ads->DestroyBannerAds();
}

} // namespace sky
