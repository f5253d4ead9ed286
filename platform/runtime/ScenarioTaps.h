#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace sky {

class Runtime;
class SceneObject;

/// The pointer commands of scenarios, pressing where a player would: through the runtime's
/// interface pointer, on the interface as laid out on the runtime's screen, exactly as the
/// window's mouse does. A tap is a press and a release at one point in one frame. While a
/// full-screen ad is up it takes the tap: one at its close button closes it, any other is
/// logged ("tap: covered by a full-screen ad").
class ScenarioTaps {
  public:
    explicit ScenarioTaps(Runtime& runtime) : runtime_(runtime) {}

    /// Taps the centre of the object's rectangle; what got in the way is logged
    /// ("tap: nothing clickable at 'PATH' (covered by 'Canvas/RateWind')").
    void tap(const SceneObject* object, const std::string& path);
    /// Taps a point given in pixels from the top left of a window of the reference resolution,
    /// moved to the same place of the actual screen.
    void tapAt(glm::vec2 referencePixels);
    /// Nothing when the object's rectangle lies wholly on the screen; otherwise what is wrong.
    [[nodiscard]] std::optional<std::string> expectOnScreen(const SceneObject* object,
                                                            const std::string& path);

  private:
    /// True when a full-screen ad took the tap at the point (see tapPoint); `command` names
    /// the tap in the log.
    bool adTakes(glm::vec2 screen, glm::vec2 point, const std::string& command);
    /// Presses and releases at a point in pixels from the screen's centre, +y up, on a screen
    /// of `screen`; true when it clicked, flipped or moved something. `laidOut`: the pointer's
    /// layout is the one just made for this screen.
    bool tapPoint(glm::vec2 screen, glm::vec2 point, bool laidOut);

    Runtime& runtime_;
};

} // namespace sky
