#pragma once

#include "platform/core/Engine.h"

#include <cstdint>
#include <mutex>
#include <utility>

namespace sky {

/// A PerEngine value that any thread may read and write: an SDK's callback thread writes what
/// the frame thread reads. Each new engine finds it back at its first value. Reads hand out a
/// copy, so no reader holds on to a value that another thread is replacing.
template <class T> class SharedPerEngine {
  public:
    explicit SharedPerEngine(T first) : first_(first), value_(std::move(first)) {}
    SharedPerEngine(const SharedPerEngine&) = delete;
    SharedPerEngine& operator=(const SharedPerEngine&) = delete;

    [[nodiscard]] T get() const {
        std::lock_guard lock(mutex_);
        return current();
    }
    void set(T value) {
        std::lock_guard lock(mutex_);
        current() = std::move(value);
    }

  private:
    T& current() const {
        if (run_ != Engine::runNumber()) {
            value_ = first_;
            run_ = Engine::runNumber();
        }
        return value_;
    }

    mutable std::mutex mutex_;
    const T first_;
    mutable T value_;
    mutable std::uint64_t run_ = 0;
};

} // namespace sky
