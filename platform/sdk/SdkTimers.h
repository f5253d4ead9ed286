#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace sky {

/// What the SDK stand-ins have to do later (a load that ends, an event to deliver), on a clock
/// of their own: real time, advanced by the frame, so that a load takes as long with the game
/// paused and a headless run at its fixed step takes the same frames every time.
class SdkTimers {
  public:
    SdkTimers();
    /// Any thread. The action runs on the frame thread, in the first advance at or after its
    /// time; zero seconds means the next advance.
    void after(double seconds, std::function<void()> action);
    /// Frame thread: moves the clock on and runs every action due by then, earliest first and, at
    /// the same time, in the order they were set. The clock stands at each action's time while it
    /// runs, so an action it sets counts from there and runs in this step too when it is due.
    void advance(double seconds);
    /// Drops every action not run yet.
    void clear();

  private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };
    [[nodiscard]] bool takeDue(double until, std::function<void()>& action);
    /// Under the lock, after the entries changed.
    void noteNextDue();

    std::mutex mutex_;
    std::vector<Entry> entries_;
    // Written on the frame thread only; atomic, as after() reads it from any thread. With the
    // earliest entry's time beside it, a step with nothing due takes no lock.
    std::atomic<double> now_{0.0};
    std::atomic<double> nextDue_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace sky
