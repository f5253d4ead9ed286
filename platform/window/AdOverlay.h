#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace sky {

class AdScreen;

/// How the window shows what the ad networks have on screen, in interface pixels (the origin
/// at the window's centre, +y up): the full-screen ad on top covers the whole window with its
/// network's name and unit, and a close button at the top right (AdCover, which also takes
/// the presses on it); banners are strips at their places, scaled with the interface.
class AdOverlay {
  public:
    struct Panel {
        glm::vec2 centre;
        glm::vec2 size;
        glm::vec4 colour;
        std::string label;
        int textSize;
    };

    /// What to draw over the game, bottom first.
    [[nodiscard]] static std::vector<Panel> panels(const AdScreen& screen, glm::vec2 pixels);
};

} // namespace sky
