/*
 * Decides whether a press or key belongs to the game or to the full-screen ad on top, closing that
 * ad when its button is pressed.
 */
#include "platform/sdk/AdCover.h"

#include "platform/sdk/AdScreen.h"

namespace sky {

namespace {

constexpr float kCloseMargin = 12.f;

} // namespace

glm::vec2 AdCover::closeButton(glm::vec2 pixels) {
    // On an 800x600 screen this gives (360, 260), 40 pixels in from the top and right edges.
    return pixels * 0.5f - glm::vec2(kCloseButtonSize * 0.5f + kCloseMargin);
}

bool AdCover::takesKeys(const AdScreen& screen) {
    return screen.top() != nullptr;
}

AdCover::Press AdCover::press(AdScreen& screen, bool down, glm::vec2 point, glm::vec2 pixels) {
    if (!screen.top()) return Press::Game;
    const glm::vec2 offset = glm::abs(point - closeButton(pixels));
    const bool onClose = offset.x <= kCloseButtonSize * 0.5f && offset.y <= kCloseButtonSize * 0.5f;
    if (down && onClose && screen.closeTop()) return Press::Closed;
    return Press::Taken;
}

} // namespace sky
