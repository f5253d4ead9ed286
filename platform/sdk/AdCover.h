#pragma once

#include <glm/glm.hpp>

namespace sky {

class AdScreen;

/// What the player's presses and keys meet while a full-screen ad is on screen: the ad covers
/// the whole screen with a close button at its top right. Points are in interface pixels (the
/// origin at the screen's centre, +y up) on a screen of `pixels`. The window's mouse and touch
/// and the scenarios' taps and keys all ask here, so a covered button is never pressed.
class AdCover {
  public:
    static constexpr float kCloseButtonSize = 56.f;

    enum class Press {
        /// No full-screen ad: the press is the game's.
        Game,
        /// The ad took it.
        Taken,
        /// It was a press on the close button: the ad has gone.
        Closed,
    };

    /// A press (down) or its release at the point.
    static Press press(AdScreen& screen, bool down, glm::vec2 point, glm::vec2 pixels);
    /// Whether a key press is the ad's rather than the game's.
    [[nodiscard]] static bool takesKeys(const AdScreen& screen);
    /// The close button's centre.
    [[nodiscard]] static glm::vec2 closeButton(glm::vec2 pixels);
};

} // namespace sky
