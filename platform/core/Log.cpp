/*
 * A line written on the frame thread goes straight to keep(), which stores it and echoes it, while
 * one from another thread waits in a queue under the mutex until collect() passes it through the
 * same keep(). Searches therefore see a queued line only after the next collect().
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace sky {

void Log::write(LogLevel level, std::string_view text) {
    if (std::this_thread::get_id() == frameThread_.load()) {
        keep({level, std::string(text)});
        return;
    }
    std::lock_guard lock(incomingMutex_);
    incoming_.push_back({level, std::string(text)});
    anyIncoming_.store(true, std::memory_order_relaxed);
}

void Log::collect() {
    if (!anyIncoming_.load(std::memory_order_acquire)) return;
    std::vector<LogLine> arrived;
    {
        // Swapping empties the queue in one short lock; the echo then runs with the lock released,
        // so a slow echo does not hold up writers.
        std::lock_guard lock(incomingMutex_);
        arrived.swap(incoming_);
        anyIncoming_.store(false, std::memory_order_relaxed);
    }
    for (LogLine& line : arrived)
        keep(std::move(line));
}

void Log::clear() {
    lines_.clear();
    std::lock_guard lock(incomingMutex_);
    incoming_.clear();
    anyIncoming_.store(false, std::memory_order_relaxed);
}

// With a limit of 100, the 101st line makes it drop 26 (100 / 4 + 1) and keep 75. The added 1
// makes even a limit below 4 drop something.
void Log::keep(LogLine line) {
    lines_.push_back(std::move(line));
    if (echo_) echo_(lines_.back());
    // Drop a quarter at a time, so trimming costs little per line.
    if (lineLimit_ > 0 && lines_.size() > lineLimit_)
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lineLimit_ / 4 + 1));
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

int Log::count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

Log& log() {
    static Log instance;
    return instance;
}

std::string_view levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

} // namespace sky
