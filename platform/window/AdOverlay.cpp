#include "platform/window/AdOverlay.h"

#include "platform/sdk/AdScreen.h"

#include <cmath>

namespace sky {

namespace {

constexpr glm::vec4 kBackdrop{0.06f, 0.06f, 0.09f, 1.f};
constexpr glm::vec4 kCard{0.93f, 0.93f, 0.88f, 1.f};
constexpr glm::vec4 kCloseColour{0.75f, 0.2f, 0.2f, 1.f};
constexpr glm::vec4 kBannerColour{0.98f, 0.86f, 0.35f, 1.f};
constexpr glm::vec2 kCardSize{600.f, 200.f};
constexpr glm::vec2 kLineSize{580.f, 60.f};
constexpr int kTitleSize = 28;
constexpr int kUnitSize = 18;
constexpr int kBannerTextSize = 14;

const char* formatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded video";
    case AdFormat::Banner:
        return "banner";
    }
    return "ad";
}

std::string unitText(const AdOnScreen& ad) {
    return ad.unit.empty() ? "(no unit)" : ad.unit;
}

AdOverlay::Panel banner(const AdOnScreen& ad, glm::vec2 pixels) {
    const glm::vec2 half = pixels * 0.5f;
    const glm::vec2 size =
        ad.size.smart ? glm::vec2(pixels.x, static_cast<float>(ad.size.height))
                      : glm::vec2(static_cast<float>(ad.size.width), static_cast<float>(ad.size.height));
    glm::vec2 centre{0.f, 0.f};
    if (ad.place)
        centre.y = *ad.place == BannerPlace::Top ? half.y - size.y * 0.5f : -half.y + size.y * 0.5f;
    else // points from the top left
        centre = {-half.x + static_cast<float>(ad.x) + size.x * 0.5f,
                  half.y - static_cast<float>(ad.y) - size.y * 0.5f};
    return {centre, size, kBannerColour, ad.title + " banner: " + unitText(ad), kBannerTextSize};
}

} // namespace

glm::vec2 AdOverlay::closeButton(glm::vec2 pixels) {
    const float margin = kCloseButtonSize * 0.5f + 12.f;
    return pixels * 0.5f - glm::vec2(margin);
}

std::vector<AdOverlay::Panel> AdOverlay::panels(const AdScreen& screen, glm::vec2 pixels) {
    std::vector<Panel> panels;
    for (const AdOnScreen& ad : screen.banners())
        panels.push_back(banner(ad, pixels));
    const AdOnScreen* top = screen.top();
    if (!top) return panels;
    panels.push_back({{0.f, 0.f}, pixels, kBackdrop, "", 0});
    panels.push_back({{0.f, 0.f}, kCardSize, kCard, "", 0});
    panels.push_back({{0.f, 30.f}, kLineSize, kCard, top->title + " " + formatName(top->format), kTitleSize});
    panels.push_back({{0.f, -30.f}, kLineSize, kCard, unitText(*top), kUnitSize});
    panels.push_back({closeButton(pixels), glm::vec2(kCloseButtonSize), kCloseColour, "X", kTitleSize});
    return panels;
}

bool AdOverlay::press(AdScreen& screen, bool down, glm::vec2 point, glm::vec2 pixels) {
    if (!screen.top()) return false;
    const glm::vec2 offset = glm::abs(point - closeButton(pixels));
    if (down && offset.x <= kCloseButtonSize * 0.5f && offset.y <= kCloseButtonSize * 0.5f) screen.closeTop();
    return true;
}

} // namespace sky
