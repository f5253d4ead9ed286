/*
 * Entries hold an owner, an operation name and a due game time, and runDue() passes those that are
 * due to the invoker. Cancelling by owner or name only marks entries; the marked ones are erased
 * at the end of runDue() or in cancelRemoved().
 */
#include "platform/core/OperationSchedule.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace sky {

void OperationSchedule::add(Component& owner, std::string_view operation, float delay, float interval) {
    entries_.push_back({&owner, std::string(operation), time_.gameTime + delay, std::max(interval, 0.f)});
}

void OperationSchedule::cancel(const Component& owner, std::string_view operation) {
    // Marked, not erased, because a called operation may cancel while runDue() is walking the list
    // by index.
    for (auto& e : entries_)
        if (e.owner == &owner && e.operation == operation) e.cancelled = true;
}

void OperationSchedule::cancelAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.cancelled = true;
}

// This erases at once, so it must not run from inside an operation that runDue() is calling: the
// indices there would shift.
void OperationSchedule::cancelRemoved() {
    for (auto& e : entries_)
        if (e.owner->isBeingRemoved()) e.cancelled = true;
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

bool OperationSchedule::isScheduled(const Component& owner, std::string_view operation) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == &owner && e.operation == operation;
    });
}

void OperationSchedule::call(Entry& entry) {
    // A disabled component still receives its scheduled calls; only removal cancels them.
    if (invoker_ && invoker_(*entry.owner, entry.operation)) return;
    log().error("Scheduled operation '" + entry.operation + "' not found on '" +
                entry.owner->object().name() + "'");
}

void OperationSchedule::runDue() {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].cancelled || time_.gameTime < entries_[i].due) continue;
        // Rescheduled or marked before the call, so the operation can cancel its own repeat. An
        // entry due at 10 with interval 2, met at 15, is called once and becomes due at 12; later
        // passes catch up one call each.
        if (entries_[i].interval > 0.f)
            entries_[i].due += entries_[i].interval;
        else
            entries_[i].cancelled = true;
        Entry copy = entries_[i]; // the call may add entries and move the list
        call(copy);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

} // namespace sky
