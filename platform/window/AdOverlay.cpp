#include "platform/window/AdOverlay.h"

#include "platform/sdk/AdCover.h"
#include "platform/sdk/AdScreen.h"
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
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

// Pixels per SDK point. The SDKs place banners in points of the screen the interface is laid
// out for, so a banner grows and shrinks as the interface does (by the screen's height), and
// shrinks further on a screen narrower than that one, so that its place beside what the
// interface centres stays free.
float pixelsPerPoint(glm::vec2 pixels) {
    if (pixels.x <= 0.f || pixels.y <= 0.f) return 1.f;
    const glm::vec2 ratio = pixels / CanvasScaler::kDefaultReference;
    return std::min(ratio.x, ratio.y);
}

AdOverlay::Panel banner(const AdOnScreen& ad, glm::vec2 pixels) {
    const float scale = pixelsPerPoint(pixels);
    const glm::vec2 half = pixels * 0.5f;
    const float height = static_cast<float>(ad.size.height) * scale;
    const glm::vec2 size = ad.size.smart ? glm::vec2(pixels.x, height)
                                         : glm::vec2(static_cast<float>(ad.size.width) * scale, height);
    glm::vec2 centre{0.f, 0.f};
    if (ad.place)
        centre.y = *ad.place == BannerPlace::Top ? half.y - size.y * 0.5f : -half.y + size.y * 0.5f;
    else // points from the top left
        centre =
            glm::vec2(-half.x, half.y) + glm::vec2(ad.x, -ad.y) * scale + glm::vec2(size.x, -size.y) * 0.5f;
    const int textSize = std::max(1, static_cast<int>(std::lround(kBannerTextSize * scale)));
    return {centre, size, kBannerColour, ad.title + " banner: " + unitText(ad), textSize};
}

} // namespace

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
    panels.push_back(
        {AdCover::closeButton(pixels), glm::vec2(AdCover::kCloseButtonSize), kCloseColour, "X", kTitleSize});
    return panels;
}

} // namespace sky
