#pragma once

#include "platform/core/Engine.h"

#include <cstdint>
#include <utility>

namespace sky {

/// The home of a static value of the game that belongs to one run of the engine (the current
/// model's name, a static flag): each new engine finds it back at its first value, so nothing
/// of one game, or one test, reaches the next in the same process. One engine runs at a time,
/// and the value is read and written on the frame thread.
template <class T> class PerEngine {
  public:
    PerEngine() = default;
    explicit PerEngine(T first) : first_(first), value_(std::move(first)) {}

    [[nodiscard]] const T& get() { return current(); }
    void set(T value) { current() = std::move(value); }

  private:
    T& current() {
        if (run_ != Engine::runNumber()) {
            value_ = first_;
            run_ = Engine::runNumber();
        }
        return value_;
    }

    T first_{};
    T value_{};
    std::uint64_t run_ = 0;
};

} // namespace sky
