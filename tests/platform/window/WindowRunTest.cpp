#include "WindowTest.h"

namespace sky {
namespace {

using WindowRun = WindowTest;

TEST_F(WindowRun, ClosingTheWindowEndsTheRunWithStatusZero) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(runtime->prefs(), nullptr) << "the runtime was shut down";
}

TEST_F(WindowRun, TheGameQuittingEndsTheRunAfterItsFrame) {
    runtime.engine().requestQuit();
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(runtime->prefs(), nullptr);
}

/// Adds up the real time of its frames and quits the game after a number of them.
class FrameClock : public Component {
  public:
    int framesToRun = 10;
    int frames = 0;
    double* realSeconds = nullptr;

  protected:
    void onUpdate() override {
        *realSeconds += time().unscaledDeltaTime;
        if (++frames == framesToRun) engine().requestQuit();
    }
};

TEST_F(WindowRun, FramesLastTheRealTimeTheTargetRateAllows) {
    runtime.engine().time().targetFrameRate = 30;
    double realSeconds = 0.0;
    auto& clock = runtime.engine().createObject("Clock").addComponent<FrameClock>();
    clock.realSeconds = &realSeconds;
    ASSERT_EQ(host->run(), 0);
    // The first frame counts as 1/60 s; each later one lasts at least 1/30 s. Only the lower
    // bound is checked, so a slow machine cannot fail it.
    EXPECT_GE(realSeconds, 0.99 * (1.0 / 60 + 9.0 / 30));
}

} // namespace
} // namespace sky
