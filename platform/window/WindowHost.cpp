/*
 * Drives the game in an SDL window, one frame after another. open has to succeed first, as it
 * creates the context and the renderer that drawing uses. run and play then send their frames
 * through pacedStep, which sets the swap interval, has step do the frame and sleeps off the time
 * left; they differ in where a frame's length comes from, the clock or the scenario runner. Within
 * a step the events reach the game before it advances, and the result is then drawn, saved as a
 * picture if asked for, and shown.
 */
#include "platform/window/WindowHost.h"

#include "platform/core/Log.h"
#include "platform/image/PictureCodec.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenarioGrammar.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/store/AtomicFile.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace sky {

namespace {

double secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string glText(const GlFunctions& gl, GLenum name) {
    const auto* text = reinterpret_cast<const char*>(gl.getString(name));
    return text ? text : "?";
}

} // namespace

WindowHost::WindowHost(Runtime& runtime, WindowOptions options)
    : runtime_(runtime), options_(std::move(options)), input_(runtime) {}

// Undoes open in reverse order. Each part is checked, so this also works after an open that failed
// halfway. The runtime is used here, so it must outlive the host.
WindowHost::~WindowHost() {
    // GL objects go while their context is still there.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The interface is laid out headless again once the window is gone.
    runtime_.setScreenPixels(std::nullopt);
}

bool WindowHost::failed(const std::string& what) {
    log().error(what + " (" + SDL_GetError() + ")");
    return false;
}

bool WindowHost::open() {
    // Mesa's software renderer starts a thread for every processor, and on frames of this size
    // waking them all costs more than the drawing; a few are plenty. The player's own setting
    // stands.
    setenv("LP_NUM_THREADS", "2", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failed("The window system could not start");
    videoStarted_ = true;
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.size.x, options_.size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return failed("The window could not be opened");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return failed("OpenGL 3.3 is not available");
    std::string missing;
    // SDL_GL_CreateContext has left the new context current, which loading the functions and
    // building the renderer rely on.
    if (!gl_.load(missing)) {
        log().error("The OpenGL driver lacks " + missing);
        return false;
    }
    try {
        renderer_ = std::make_unique<GlRenderer>(gl_, options_.fontFile);
    } catch (const std::runtime_error& error) {
        log().error(std::string("The window cannot draw: ") + error.what());
        return false;
    }
    runtime_.setScreenPixels(glm::vec2(drawableSize()));
    log().info("Window host: OpenGL " + glText(gl_, GL_VERSION) + " on " + glText(gl_, GL_RENDERER));
    return true;
}

int WindowHost::run() {
    // A windowed session can last for hours; keep the log to its recent lines.
    log().setLineLimit(kKeptLogLines);
    // The first frame counts as one of 1/60 s, like a headless frame.
    Uint64 previous = SDL_GetPerformanceCounter() - SDL_GetPerformanceFrequency() / 60;
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const float seconds =
            std::min(static_cast<float>(secondsBetween(previous, start)), kLongestFrameSeconds);
        // Taken from start, not from the shortened length: after a stall of 2 s the frame counts
        // as 0.25 s, and the other 1.75 s are dropped rather than carried over.
        previous = start;
        if (!pacedStep(seconds)) break;
    }
    runtime_.shutDown();
    return 0;
}

int WindowHost::play(ScenarioRunner& runner, const Scenario& scenario) {
    runner.setFrameStep([this](float seconds) { return pacedStep(seconds); });
    const int status = runner.run(scenario);
    runtime_.shutDown();
    return status;
}

bool WindowHost::pacedStep(float seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double cpuStart = FrameStats::processCpuSeconds();
    // Read before the step, so a target the game changes during the frame is followed from the
    // next one.
    const int target = runtime_.engine().time().targetFrameRate;
    followFrameRate(target);
    const bool open = step(seconds);
    const double wall = secondsBetween(start, SDL_GetPerformanceCounter());
    if (open) waitForFrameEnd(start, target);
    // The driver's threads may still be finishing the frame while this one sleeps: the
    // processor time is taken over the whole frame, the wall time up to the frame being shown.
    stats_.record(FrameStats::processCpuSeconds() - cpuStart, wall);
    return open;
}

void WindowHost::addScenarioCommands(ScenarioRunner& runner) {
    using Args = std::vector<std::string>;
    // A command answers nullopt when it worked and otherwise the reason it did not. The lambdas
    // hold this host, so it must still exist whenever the runner calls them.
    runner.addCommand("screenshot", ScenarioGrammar::takes(1, 1, false),
                      [this](const Args& a) -> std::optional<std::string> {
                          if (screenshot(a[0])) return std::nullopt;
                          return "the picture '" + a[0] + "' could not be written";
                      });
    runner.addCommand("window-size", ScenarioGrammar::takes(2, 2, false, {"whole", "whole"}),
                      [this](const Args& a) -> std::optional<std::string> {
                          const glm::ivec2 size{ScenarioGrammar::whole(a[0]), ScenarioGrammar::whole(a[1])};
                          if (size.x <= 0 || size.y <= 0) return "a window is at least 1x1";
                          resize(size);
                          return std::nullopt;
                      });
}

bool WindowHost::step(float seconds) {
    if (!handleEvents()) return false;
    runtime_.frame(seconds);
    if (runtime_.engine().quitRequested()) return false;
    draw();
    // Comes before the swap: screenshot draws the same state into the back buffer again, and the
    // swap then shows that.
    saveRequestedScreenshot();
    SDL_GL_SwapWindow(window_);
    return true;
}

bool WindowHost::handleEvents() {
    glm::ivec2 points{0};
    SDL_GetWindowSize(window_, &points.x, &points.y);
    // The sizes are refreshed before any event is read, because the input uses them to turn event
    // positions into pixels.
    input_.setViewport(points, drawableSize());
    runtime_.setScreenPixels(glm::vec2(drawableSize()));
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
            // The rest of the queue is still handed on, so that a key release waiting behind the
            // quit event, for instance, is not lost.
            continue;
        }
        if (event.type == SDL_KEYDOWN) windowKey(event.key);
        input_.handle(event);
    }
    return open;
}

void WindowHost::windowKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    if (key.keysym.sym == SDLK_F12) screenshotRequested_ = true;
    if (key.keysym.sym == SDLK_F3) renderer_->showColliders = !renderer_->showColliders;
}

void WindowHost::draw() {
    renderer_->draw(runtime_.engine(), drawableSize());
}

bool WindowHost::screenshot(const std::filesystem::path& file) {
    // Drawn afresh, since the back buffer's contents are undefined after a swap.
    draw();
    const glm::ivec2 size = drawableSize();
    Picture picture{file.string(), size.x, size.y,
                    std::vector<std::uint8_t>(std::size_t(size.x) * size.y * 4)};
    // At a width of 1280 a row is 5120 bytes; at a height of 720 the picture's row 0 is copied
    // from row 719 of what GL returns.
    const auto row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(picture.rgba.size());
    // No padding between rows, as the copy below counts on exactly size.x * 4 bytes for each.
    gl_.pixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.readPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows count from the bottom, a picture's from the top.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (size.y - 1 - y)), row,
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    // The window is opaque whatever the driver left in the alpha channel.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;
    const auto png = encodePng(picture);
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    if (!png || !replaceFileAtomically(file, *png)) {
        log().error("Screenshot " + file.string() + " could not be written");
        return false;
    }
    log().info("Screenshot saved: " + file.string());
    return true;
}

void WindowHost::saveRequestedScreenshot() {
    if (!screenshotRequested_) return;
    screenshotRequested_ = false;
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // The counter keeps apart pictures saved within the same second.
    const auto name = std::string("skybrawl-") + stamp + "-" + std::to_string(++screenshotsSaved_) + ".png";
    (void)screenshot(runtime_.dataDirectory().path() / "screenshots" / name);
}

void WindowHost::resize(glm::ivec2 points) {
    SDL_SetWindowSize(window_, points.x, points.y);
    // The new size is passed on at once, without waiting for the next frame. handleEvents asks for
    // it again every frame, which picks up a size the window system settles on later.
    runtime_.setScreenPixels(glm::vec2(drawableSize()));
}

glm::ivec2 WindowHost::drawableSize() const {
    glm::ivec2 pixels{0};
    SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
    return pixels;
}

void WindowHost::followFrameRate(int targetFrameRate) {
    // pacedFor_ is empty at first, so the first frame sets the interval even for a target of -1.
    if (targetFrameRate == pacedFor_) return;
    pacedFor_ = targetFrameRate;
    // A target of its own is kept by sleeping, and vsync would only get in its way.
    if (targetFrameRate > 0) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // A nonzero result means the interval could not be set; frames then run unpaced, as
    // waitForFrameEnd does not sleep for such a target either.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
}

void WindowHost::waitForFrameEnd(Uint64 frameStart, int targetFrameRate) const {
    if (targetFrameRate <= 0) return;
    const double spent = secondsBetween(frameStart, SDL_GetPerformanceCounter());
    // At a target of 50 a frame has 20 ms; after 5 ms of work, 15 ms are left to sleep. A frame
    // that took longer gives a negative rest and is not delayed further.
    const double left = 1.0 / static_cast<double>(targetFrameRate) - spent;
    if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

} // namespace sky
