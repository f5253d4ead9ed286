#pragma once

#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <vector>

namespace sky {

class Component;

/// Runs every live timed routine. Each is owned by a component; the component's removal ends
/// the routine without resuming it. Routines waiting for game or real time sit in heaps ordered
/// by their wake time, so a frame looks only at those that are due; the routines due in one
/// frame are resumed in the order they were started.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine up to its first wait at once, then keeps it until it ends.
    void start(Routine routine, Component& owner);
    /// Resumes every routine whose wait is over. Routines started meanwhile wait for the next pass.
    void resumeDue();
    /// Ends every routine of the owner without resuming it.
    void stopAll(const Component& owner);
    /// Ends the routines of every owner that is being removed.
    void stopRemoved();
    /// Ends every routine (the engine shutting down).
    void clear();

    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] std::size_t count() const { return liveCount_; }

  private:
    /// One live routine; a slot whose handle is empty is free for the next.
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        /// When it was started; also tells a slot's new routine from its last one.
        std::uint64_t order = 0;
    };
    struct Wake {
        double until;
        std::uint64_t order;
        std::size_t slot;
        /// For the heaps: the earliest wake on top.
        bool operator<(const Wake& other) const { return until > other.until; }
    };

    [[nodiscard]] bool isDue(const RoutineWait& wait) const;
    /// Resumes once; false when the routine ended (returned or threw).
    bool resume(Routine::Handle handle, const Component& owner);
    /// Puts the suspended routine where its wait will be noticed.
    void file(std::size_t slot);
    [[nodiscard]] bool holds(std::size_t slot, std::uint64_t order) const;
    void collectDue(std::vector<Wake>& heap, double now);
    /// Whether the earliest wake of the heap is due by then.
    [[nodiscard]] static bool wakesBy(const std::vector<Wake>& heap, double now) {
        return !heap.empty() && heap.front().until <= now;
    }
    void end(std::size_t slot);

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<std::size_t> freeSlots_;
    std::vector<Wake> gameTimeWakes_;
    std::vector<Wake> realTimeWakes_;
    /// Routines waiting for the next frame or for a condition: looked at every frame.
    std::vector<Wake> polled_;
    std::vector<Wake> stillPolled_;
    std::vector<Wake> due_;
    std::uint64_t started_ = 0;
    std::size_t liveCount_ = 0;
    // The routine running right now may stop itself; it is ended once it has suspended.
    const Component* runningOwner_ = nullptr;
    Routine::Handle running_;
    bool stopRunning_ = false;
};

} // namespace sky
