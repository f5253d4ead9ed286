#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sky {

class RoutineScheduler;

/// Something outside the frame loop that a routine can wait for (a web request, for example).
class Waitable {
  public:
    virtual ~Waitable() = default;
    [[nodiscard]] virtual bool isDone() const = 0;
};

/// What a suspended routine waits for; set by the awaiter, read by the scheduler each frame.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, NextFrame, Condition };
    Kind kind = Kind::None;
    double until = 0.0;
    std::int64_t afterFrame = 0;
    const Waitable* condition = nullptr;
};

/// A timed routine: a coroutine owned by a component and resumed by the frame loop.
/// Write `Routine Fade() { co_await waitSeconds(1.f); ... }` and start it with startRoutine().
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine over to its new owner (the scheduler).
    [[nodiscard]] Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Awaiter shared by every kind of wait; the scheduler fills in the clock values.
class RoutineAwaiter {
  public:
    RoutineAwaiter(RoutineWait::Kind kind, double amount, const Waitable* condition = nullptr)
        : kind_(kind), amount_(amount), condition_(condition) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}

  private:
    RoutineWait::Kind kind_;
    double amount_;
    const Waitable* condition_;
};

/// Waits for this many seconds of game time (stands still while the time scale is 0).
[[nodiscard]] inline RoutineAwaiter waitSeconds(float seconds) {
    return {RoutineWait::Kind::GameTime, seconds};
}
/// Waits for this many seconds of real time, whatever the time scale.
[[nodiscard]] inline RoutineAwaiter waitRealSeconds(float seconds) {
    return {RoutineWait::Kind::RealTime, seconds};
}
/// Waits until the next frame.
[[nodiscard]] inline RoutineAwaiter nextFrame() {
    return {RoutineWait::Kind::NextFrame, 0.0};
}
/// Waits until the given operation is done. It must outlive the wait.
[[nodiscard]] inline RoutineAwaiter waitFor(const Waitable& operation) {
    return {RoutineWait::Kind::Condition, 0.0, &operation};
}

} // namespace sky
