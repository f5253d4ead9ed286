#pragma once

#include "platform/window/FrameStats.h"
#include "platform/window/GlFunctions.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/WindowInput.h"

#include <SDL.h>
#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace sky {

class Runtime;
class Scenario;
class ScenarioRunner;

struct WindowOptions {
    std::string title = "Skybrawl";
    /// In screen points; the window can be resized.
    glm::ivec2 size{1280, 720};
    /// The interface's font (Debian's fonts-dejavu-core); without it no text is drawn.
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

/// Runs the game in a window: an SDL2 window with an OpenGL 3.3 core context, frames of the
/// real elapsed time, the window's input handed to the game and the scene drawn by the
/// GlRenderer. Frames are paced to Time::targetFrameRate by sleeping; at -1 they follow the
/// display's refresh (vsync), or run as fast as they can where there is none. F12 saves a
/// picture of the window under the data directory's "screenshots" folder; F3 shows the
/// colliders.
class WindowHost {
  public:
    /// A longer frame (the window was dragged, the machine slept) counts as this long, so the
    /// game does not run a burst of fixed steps to catch up.
    static constexpr float kLongestFrameSeconds = 0.25f;
    static constexpr std::size_t kKeptLogLines = 10000;

    explicit WindowHost(Runtime& runtime, WindowOptions options = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    /// Opens the window and its GL context. False, with the reason logged, when it cannot.
    [[nodiscard]] bool open();
    /// After a successful open(): runs frames until the window is closed or the game quits,
    /// then shuts the runtime down. Status 0.
    [[nodiscard]] int run();
    /// After a successful open(): plays the scenario in the window, its frames of the fixed
    /// step paced like played ones, then shuts the runtime down. The scenario's status.
    [[nodiscard]] int play(ScenarioRunner& runner, const Scenario& scenario);
    /// The window's own scenario commands: "screenshot PATH" writes a PNG picture of the
    /// window, "window-size W H" resizes it.
    void addScenarioCommands(ScenarioRunner& runner);

    /// One frame of the given length: events, the game's frame, drawing and showing it.
    /// False when the window was closed or the game asked to quit (nothing is drawn then).
    bool step(float seconds);
    /// Hands the waiting events to the game; false when one of them closes the window.
    bool handleEvents();
    /// Draws the current state of the game into the back buffer.
    void draw();
    /// Draws the current state and writes it to the file as a PNG picture; false (logged)
    /// when it cannot be written.
    bool screenshot(const std::filesystem::path& file);
    /// Resizes the window, in screen points.
    void resize(glm::ivec2 points);

    [[nodiscard]] SDL_Window* window() const { return window_; }
    [[nodiscard]] const GlRenderer& renderer() const { return *renderer_; }
    [[nodiscard]] GlRenderer& renderer() { return *renderer_; }
    [[nodiscard]] const FrameStats& frameStats() const { return stats_; }
    [[nodiscard]] glm::ivec2 drawableSize() const;

  private:
    [[nodiscard]] bool failed(const std::string& what);
    /// A step timed into the frame statistics and paced to the target frame rate.
    bool pacedStep(float seconds);
    void followFrameRate(int targetFrameRate);
    void waitForFrameEnd(Uint64 frameStart, int targetFrameRate) const;
    /// Answers the keys that belong to the window rather than the game.
    void windowKey(const SDL_KeyboardEvent& key);
    void saveRequestedScreenshot();

    Runtime& runtime_;
    WindowOptions options_;
    WindowInput input_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlFunctions gl_;
    std::unique_ptr<GlRenderer> renderer_;
    /// The target frame rate the swap interval was last set for.
    std::optional<int> pacedFor_;
    FrameStats stats_;
    bool screenshotRequested_ = false;
    int screenshotsSaved_ = 0;
};

} // namespace sky
