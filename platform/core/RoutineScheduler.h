#pragma once

#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <vector>

namespace sky {

class Component;

/// Runs every live timed routine. Each is owned by a component; the component's removal ends
/// the routine without resuming it.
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
    [[nodiscard]] std::size_t count() const;

  private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
    };
    [[nodiscard]] bool isDue(const RoutineWait& wait) const;
    /// Resumes once; false when the routine ended (returned or threw).
    bool resume(Routine::Handle handle, const Component& owner);
    void compact();

    const Time& time_;
    std::vector<Entry> entries_;
    // The routine running right now may stop itself; it is ended once it has suspended.
    const Component* runningOwner_ = nullptr;
    Routine::Handle running_;
    bool stopRunning_ = false;
};

} // namespace sky
