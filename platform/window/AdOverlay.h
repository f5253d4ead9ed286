#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace sky {

class AdScreen;

/// How the window shows what the ad networks have on screen, in interface pixels (the origin
/// at the window's centre, +y up): the full-screen ad on top covers the whole window with its
/// network's name and unit, and a close button at the top right; banners are strips at their
/// places. While a full-screen ad is up it takes every press: one on the close button closes
/// it, and the game gets none of them.
class AdOverlay {
  public:
    static constexpr float kCloseButtonSize = 56.f;

    struct Panel {
        glm::vec2 centre;
        glm::vec2 size;
        glm::vec4 colour;
        std::string label;
        int textSize;
    };

    /// What to draw over the game, bottom first.
    [[nodiscard]] static std::vector<Panel> panels(const AdScreen& screen, glm::vec2 pixels);
    /// A press (down) or its release at the point; true when the ad on screen took it.
    static bool press(AdScreen& screen, bool down, glm::vec2 point, glm::vec2 pixels);
    /// The close button's centre.
    [[nodiscard]] static glm::vec2 closeButton(glm::vec2 pixels);
};

} // namespace sky
