#pragma once

#include <cstdint>
#include <mutex>

namespace sky {

/// Whether an SDK object has an ad loaded, with the loads under way: a new load supersedes the
/// one before it, whose end then changes nothing. Any thread.
class AdLoadState {
  public:
    /// A load starts; what was loaded is given up. The number identifies it at its end.
    [[nodiscard]] std::uint64_t begin() {
        std::lock_guard lock(mutex_);
        loaded_ = false;
        return ++latest_;
    }
    /// The load ends; false when a later load superseded it (nothing changes then).
    bool end(std::uint64_t load, bool filled) {
        std::lock_guard lock(mutex_);
        if (load != latest_) return false;
        loaded_ = filled;
        return true;
    }
    [[nodiscard]] bool isLoaded() const {
        std::lock_guard lock(mutex_);
        return loaded_;
    }
    /// Uses the loaded ad up (it is being shown); false when none was loaded.
    bool consume() {
        std::lock_guard lock(mutex_);
        const bool was = loaded_;
        loaded_ = false;
        return was;
    }

  private:
    mutable std::mutex mutex_;
    bool loaded_ = false;
    std::uint64_t latest_ = 0;
};

} // namespace sky
