#pragma once

#include "platform/window/WindowHost.h"
#include "tests/support/TestRuntime.h"

#include <GL/glcorearb.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace sky {

/// A runtime on the small scene of tests/platform/window/data and a window host on SDL's offscreen
/// video driver, which renders through Mesa without any display. The window is 800 x 600, so
/// interface point (0, 0) is pixel (400, 300).
class WindowTest : public ::testing::Test {
  protected:
    static constexpr glm::ivec2 kWindow{800, 600};

    static bool offscreenDriverBuiltIn() {
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            if (std::string_view(SDL_GetVideoDriver(i)) == "offscreen") return true;
        return false;
    }
    /// Mesa keeps allocations in globals of the driver libraries that SDL loads, and SDL unloads
    /// them when a window host closes. LeakSanitizer, run at exit, could no longer see those
    /// globals and would report each allocation as a leak: so every loaded library stays.
    static void keepLoadedLibrariesLoaded() {
        dl_iterate_phdr(
            [](dl_phdr_info* library, std::size_t, void*) {
                if (library->dlpi_name && *library->dlpi_name)
                    (void)dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }
    virtual WindowOptions windowOptions() const { return {.title = "window test", .size = kWindow}; }

    void SetUp() override {
        // Before SDL starts its video: the tests never need a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!offscreenDriverBuiltIn())
            GTEST_SKIP() << "this SDL was built without its offscreen video driver";
        ASSERT_TRUE(runtime.start());
        host = std::make_unique<WindowHost>(*runtime, windowOptions());
        ASSERT_TRUE(host->open());
        keepLoadedLibrariesLoaded();
    }
    void TearDown() override { host.reset(); }

    /// The drawn colour at a point of the interface (from the window's centre, +y up).
    glm::u8vec4 pixelAt(glm::ivec2 point) const {
        auto readPixels = reinterpret_cast<PFNGLREADPIXELSPROC>(SDL_GL_GetProcAddress("glReadPixels"));
        glm::u8vec4 pixel{0};
        // GL rows count from the bottom, as interface y does.
        readPixels(kWindow.x / 2 + point.x, kWindow.y / 2 + point.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    }
    /// How many pixels of the area (centre and half size, every other pixel) differ from colour.
    int pixelsUnlike(glm::ivec2 centre, glm::ivec2 half, glm::u8vec4 colour) const {
        int unlike = 0;
        for (int x = centre.x - half.x; x <= centre.x + half.x; x += 2)
            for (int y = centre.y - half.y; y <= centre.y + half.y; y += 2)
                unlike += pixelAt({x, y}) != colour;
        return unlike;
    }
    static glm::u8vec4 background() { return glm::u8vec4(glm::round(SceneRenderer::kDefaultSky * 255.f)); }

    /// Queues an event as the window system would deliver it.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    /// A left click at a point of the interface: down, then up, in window points.
    static void clickAt(glm::ivec2 point) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = kWindow.x / 2 + point.x;
            e.button.y = kWindow.y / 2 - point.y;
            push(e);
        }
    }

    fixtures::TestRuntime runtime{{.gameData = SKYBRAWL_SOURCE_DIR "/tests/platform/window/data"}};
    std::unique_ptr<WindowHost> host;
};

} // namespace sky
