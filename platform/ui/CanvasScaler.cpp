/*
 * Blends the screen's width and height ratios into the pixels per interface unit by which
 * InterfaceLayout::place scales.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/data/ComponentDescription.h"

#include <algorithm>
#include <cmath>

namespace sky {

float CanvasScaler::scaleFor(glm::vec2 screenPixels) const {
    const bool usable = referenceResolution.x > 0.f && referenceResolution.y > 0.f && screenPixels.x > 0.f &&
                        screenPixels.y > 0.f;
    if (!usable) return 1.f;
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float byWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float byHeight = std::log2(screenPixels.y / referenceResolution.y);
    // With reference 800x480 and a screen of 1600x480, byWidth is 1 and byHeight 0; match 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void CanvasScaler::describe(ComponentDescription<CanvasScaler>& d) {
    d.field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

} // namespace sky
