#include "platform/sdk/SdkTimers.h"

#include <algorithm>
#include <limits>

namespace sky {

namespace {
constexpr double kNothingDue = std::numeric_limits<double>::infinity();
} // namespace

SdkTimers::SdkTimers() : nextDue_(kNothingDue) {}

void SdkTimers::after(double seconds, std::function<void()> action) {
    std::lock_guard lock(mutex_);
    entries_.push_back({now_.load() + std::max(seconds, 0.0), nextOrder_++, std::move(action)});
    noteNextDue();
}

void SdkTimers::advance(double seconds) {
    const double target = now_.load() + std::max(seconds, 0.0);
    // An action set on another thread meanwhile runs in the next step, as it would had it been
    // set just after this one.
    if (nextDue_.load() > target) {
        now_.store(target);
        return;
    }
    // One at a time and outside the lock, each at its own time: an action may set others, and
    // theirs count from its time, not from the end of this step.
    std::function<void()> action;
    while (takeDue(target, action))
        action();
    now_.store(target);
}

bool SdkTimers::takeDue(double until, std::function<void()>& action) {
    std::lock_guard lock(mutex_);
    const auto earliest =
        std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
    if (earliest == entries_.end() || earliest->due > until) return false;
    now_.store(std::max(now_.load(), earliest->due));
    action = std::move(earliest->action);
    entries_.erase(earliest);
    noteNextDue();
    return true;
}

void SdkTimers::noteNextDue() {
    double due = kNothingDue;
    for (const Entry& e : entries_)
        due = std::min(due, e.due);
    nextDue_.store(due);
}

void SdkTimers::clear() {
    std::vector<Entry> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(entries_);
    nextDue_.store(kNothingDue);
}

} // namespace sky
