#include "platform/sdk/SdkTimers.h"

#include <algorithm>

namespace sky {

void SdkTimers::after(double seconds, std::function<void()> action) {
    std::lock_guard lock(mutex_);
    entries_.push_back({now_ + std::max(seconds, 0.0), nextOrder_++, std::move(action)});
}

void SdkTimers::advance(double seconds) {
    double target = 0.0;
    {
        std::lock_guard lock(mutex_);
        target = now_ + std::max(seconds, 0.0);
    }
    // One at a time and outside the lock, each at its own time: an action may set others, and
    // theirs count from its time, not from the end of this step.
    std::function<void()> action;
    while (takeDue(target, action))
        action();
    std::lock_guard lock(mutex_);
    now_ = target;
}

bool SdkTimers::takeDue(double until, std::function<void()>& action) {
    std::lock_guard lock(mutex_);
    const auto earliest =
        std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
    if (earliest == entries_.end() || earliest->due > until) return false;
    now_ = std::max(now_, earliest->due);
    action = std::move(earliest->action);
    entries_.erase(earliest);
    return true;
}

void SdkTimers::clear() {
    std::vector<Entry> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(entries_);
}

} // namespace sky
