/*
 * Runs each routine up to its next wait and files it by the kind of that wait: game time and real
 * time each have a heap, the other kinds a list polled every pass. resumeDue() gathers what is
 * due, resumes it in start order, then files it again or frees its slot. Stopping a routine leaves
 * its wake behind; the wake's start number no longer matches the slot, so it is dropped when it
 * comes up.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace sky {

// Reads the scheduler from the promise, so start() must set it before the first resume. A timed
// wait counts from the clock of the current frame, not from the end of the last wait: a routine
// due at 1.0 but resumed at 1.02 that waits one second more is due at 2.02.
void RoutineAwaiter::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    const Time& time = promise.scheduler->time();
    RoutineWait wait;
    wait.kind = kind_;
    wait.condition = condition_;
    wait.afterFrame = time.frameCount;
    if (kind_ == RoutineWait::Kind::GameTime) wait.until = time.gameTime + amount_;
    if (kind_ == RoutineWait::Kind::RealTime) wait.until = time.realTime + amount_;
    promise.wait = wait;
}

RoutineScheduler::~RoutineScheduler() {
    clear();
}

// The start counter is not reset, so numbers stay unique across a clear.
void RoutineScheduler::clear() {
    for (auto& entry : entries_)
        if (entry.handle) entry.handle.destroy();
    entries_.clear();
    freeSlots_.clear();
    gameTimeWakes_.clear();
    realTimeWakes_.clear();
    polled_.clear();
    liveCount_ = 0;
}

void RoutineScheduler::start(Routine routine, Component& owner) {
    Routine::Handle handle = routine.release();
    if (!handle) return;
    handle.promise().scheduler = this;
    // The routine runs to its first wait right here. If it ends before that, it never takes a
    // slot. The slot is picked only afterwards, because the routine may itself start others, which
    // take slots and can move the entries.
    if (!resume(handle, owner)) return;
    std::size_t slot = entries_.size();
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        entries_.emplace_back();
    }
    entries_[slot] = {handle, &owner, ++started_};
    ++liveCount_;
    file(slot);
}

// Returns true while the routine still waits; otherwise the coroutine has been destroyed and the
// caller must drop its handle. A running routine can start another, so the running state is saved
// and put back around the nested resume.
bool RoutineScheduler::resume(Routine::Handle handle, const Component& owner) {
    const Component* outerOwner = std::exchange(runningOwner_, &owner);
    const bool outerStop = std::exchange(stopRunning_, false);
    const Routine::Handle outerRunning = std::exchange(running_, handle);
    handle.resume();
    const bool stopped = std::exchange(stopRunning_, outerStop);
    runningOwner_ = outerOwner;
    running_ = outerRunning;
    auto& promise = handle.promise();
    // An escaped exception ends at the coroutine's final suspend point, so after logging it counts
    // as done and is destroyed below.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            log().error(std::string("Timed routine ended by an exception: ") + e.what());
        } catch (...) {
            log().error("Timed routine ended by an exception");
        }
    }
    if (!handle.done() && !stopped) return true;
    handle.destroy();
    return false;
}

bool RoutineScheduler::isDue(const RoutineWait& wait) const {
    switch (wait.kind) {
    case RoutineWait::Kind::None:
        return true;
    case RoutineWait::Kind::GameTime:
        return time_.gameTime >= wait.until;
    case RoutineWait::Kind::RealTime:
        return time_.realTime >= wait.until;
    case RoutineWait::Kind::NextFrame:
        // Strictly later, so a routine that waits in frame 7 is due in frame 8 at the earliest.
        return time_.frameCount > wait.afterFrame;
    case RoutineWait::Kind::Condition:
        return wait.condition->isDone();
    }
    return true;
}

void RoutineScheduler::file(std::size_t slot) {
    const Entry& entry = entries_[slot];
    const RoutineWait& wait = entry.handle.promise().wait;
    const Wake wake{wait.until, entry.order, slot};
    if (wait.kind == RoutineWait::Kind::GameTime) {
        gameTimeWakes_.push_back(wake);
        std::push_heap(gameTimeWakes_.begin(), gameTimeWakes_.end());
    } else if (wait.kind == RoutineWait::Kind::RealTime) {
        realTimeWakes_.push_back(wake);
        std::push_heap(realTimeWakes_.begin(), realTimeWakes_.end());
    } else {
        polled_.push_back(wake);
    }
}

// Slots are reused, so the slot alone does not identify a routine; the start number does.
bool RoutineScheduler::holds(std::size_t slot, std::uint64_t order) const {
    return entries_[slot].handle && entries_[slot].order == order;
}

// A wake whose routine has ended since (or whose slot holds another routine) is dropped here.
void RoutineScheduler::collectDue(std::vector<Wake>& heap, double now) {
    while (wakesBy(heap, now)) {
        const Wake wake = heap.front();
        std::pop_heap(heap.begin(), heap.end());
        heap.pop_back();
        if (holds(wake.slot, wake.order)) due_.push_back(wake);
    }
}

void RoutineScheduler::resumeDue() {
    due_.clear();
    // Most frames wake nothing: no wait has ended and none waits on a condition.
    if (!wakesBy(gameTimeWakes_, time_.gameTime) && !wakesBy(realTimeWakes_, time_.realTime) &&
        polled_.empty())
        return;
    collectDue(gameTimeWakes_, time_.gameTime);
    collectDue(realTimeWakes_, time_.realTime);
    stillPolled_.clear();
    for (const Wake& wake : polled_) {
        if (!holds(wake.slot, wake.order)) continue;
        if (isDue(entries_[wake.slot].handle.promise().wait))
            due_.push_back(wake);
        else
            stillPolled_.push_back(wake);
    }
    std::swap(polled_, stillPolled_);
    // Start order decides, not wake time: if the first routine was due at 5.2 and the second at
    // 5.1, a pass at 5.3 resumes the first one first.
    std::sort(due_.begin(), due_.end(), [](const Wake& a, const Wake& b) { return a.order < b.order; });
    for (const Wake& wake : due_) {
        // A routine resumed before may have ended this one, and a new one may have its slot.
        if (!holds(wake.slot, wake.order)) continue;
        // Filing after the resume uses the wait just set. The wake goes to a heap or the polled
        // list, not to the list being walked, so even a zero-second wait lasts until the next
        // pass.
        if (resume(entries_[wake.slot].handle, *entries_[wake.slot].owner))
            file(wake.slot);
        else
            end(wake.slot);
    }
}

// Only gives the slot back; the coroutine must already be destroyed.
void RoutineScheduler::end(std::size_t slot) {
    entries_[slot].handle = {};
    entries_[slot].owner = nullptr;
    freeSlots_.push_back(slot);
    --liveCount_;
}

void RoutineScheduler::stopAll(const Component& owner) {
    // A coroutine cannot be destroyed while it runs, so the running one is flagged here, skipped
    // in the loop, and destroyed by resume() once it next suspends.
    if (runningOwner_ == &owner) stopRunning_ = true;
    for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
        Entry& entry = entries_[slot];
        if (!entry.handle || entry.owner != &owner || entry.handle == running_) continue;
        entry.handle.destroy();
        end(slot);
    }
}

// Unlike stopAll(), this does not spare the running routine, so call it only between resumes.
void RoutineScheduler::stopRemoved() {
    for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
        Entry& entry = entries_[slot];
        if (!entry.handle || !entry.owner->isBeingRemoved()) continue;
        entry.handle.destroy();
        end(slot);
    }
}

} // namespace sky
