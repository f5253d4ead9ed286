#pragma once

#include <cstdint>

namespace sky {

/// The frame's clocks. Game time is real time scaled by timeScale; it stands still at scale 0.
struct Time {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    double gameTime = 0.0;
    double realTime = 0.0;
    std::int64_t frameCount = 0;
    /// Frames per second the window host aims for; -1 means as fast as it can.
    int targetFrameRate = -1;
};

} // namespace sky
