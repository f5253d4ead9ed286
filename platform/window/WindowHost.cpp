#include "platform/window/WindowHost.h"

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace sky {

namespace {

float secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<float>(static_cast<double>(to - from) /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
}

std::string glText(const GlFunctions& gl, GLenum name) {
    const auto* text = reinterpret_cast<const char*>(gl.getString(name));
    return text ? text : "?";
}

} // namespace

WindowHost::WindowHost(Runtime& runtime, WindowOptions options)
    : runtime_(runtime), options_(std::move(options)), input_(runtime) {}

WindowHost::~WindowHost() {
    // GL objects go while their context is still there.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowHost::failed(const std::string& what) {
    log().error(what + " (" + SDL_GetError() + ")");
    return false;
}

bool WindowHost::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failed("The window system could not start");
    videoStarted_ = true;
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
        const float seconds = std::min(secondsBetween(previous, start), kLongestFrameSeconds);
        previous = start;
        const int target = runtime_.engine().time().targetFrameRate;
        followFrameRate(target);
        if (!step(seconds)) break;
        waitForFrameEnd(start, target);
    }
    runtime_.shutDown();
    return 0;
}

bool WindowHost::step(float seconds) {
    if (!handleEvents()) return false;
    runtime_.frame(seconds);
    if (runtime_.engine().quitRequested()) return false;
    draw();
    SDL_GL_SwapWindow(window_);
    return true;
}

bool WindowHost::handleEvents() {
    glm::ivec2 points{0};
    SDL_GetWindowSize(window_, &points.x, &points.y);
    input_.setViewport(points, drawableSize());
    runtime_.setScreenPixels(glm::vec2(drawableSize()));
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            open = false;
        else
            input_.handle(event);
    }
    return open;
}

void WindowHost::draw() {
    renderer_->draw(runtime_.engine(), drawableSize());
}

glm::ivec2 WindowHost::drawableSize() const {
    glm::ivec2 pixels{0};
    SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
    return pixels;
}

void WindowHost::followFrameRate(int targetFrameRate) {
    if (targetFrameRate == pacedFor_) return;
    pacedFor_ = targetFrameRate;
    // A target of its own is kept by sleeping, and vsync would only get in its way.
    if (targetFrameRate > 0) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
}

void WindowHost::waitForFrameEnd(Uint64 frameStart, int targetFrameRate) const {
    if (targetFrameRate <= 0) return;
    const float spent = secondsBetween(frameStart, SDL_GetPerformanceCounter());
    const float left = 1.f / static_cast<float>(targetFrameRate) - spent;
    if (left > 0.f) std::this_thread::sleep_for(std::chrono::duration<float>(left));
}

} // namespace sky
