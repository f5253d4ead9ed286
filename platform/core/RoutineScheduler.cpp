#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace sky {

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

void RoutineScheduler::clear() {
    for (auto& entry : entries_)
        if (entry.handle) entry.handle.destroy();
    entries_.clear();
}

void RoutineScheduler::start(Routine routine, Component& owner) {
    Routine::Handle handle = routine.release();
    if (!handle) return;
    handle.promise().scheduler = this;
    if (resume(handle, owner)) entries_.push_back({handle, &owner});
}

bool RoutineScheduler::resume(Routine::Handle handle, const Component& owner) {
    const Component* outerOwner = std::exchange(runningOwner_, &owner);
    const bool outerStop = std::exchange(stopRunning_, false);
    const Routine::Handle outerRunning = std::exchange(running_, handle);
    handle.resume();
    const bool stopped = std::exchange(stopRunning_, outerStop);
    runningOwner_ = outerOwner;
    running_ = outerRunning;
    auto& promise = handle.promise();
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
        return time_.frameCount > wait.afterFrame;
    case RoutineWait::Kind::Condition:
        return wait.condition->isDone();
    }
    return true;
}

void RoutineScheduler::resumeDue() {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Index, not reference: a resumed routine may start others and grow the list.
        Routine::Handle handle = entries_[i].handle;
        if (!handle || !isDue(handle.promise().wait)) continue;
        if (!resume(handle, *entries_[i].owner)) entries_[i].handle = {};
    }
    compact();
}

void RoutineScheduler::stopAll(const Component& owner) {
    if (runningOwner_ == &owner) stopRunning_ = true;
    for (auto& entry : entries_) {
        if (!entry.handle || entry.owner != &owner || entry.handle == running_) continue;
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::stopRemoved() {
    for (auto& entry : entries_) {
        if (!entry.handle || !entry.owner->isBeingRemoved()) continue;
        entry.handle.destroy();
        entry.handle = {};
    }
    compact();
}

void RoutineScheduler::compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.handle); }));
}

} // namespace sky
