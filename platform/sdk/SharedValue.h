#pragma once

#include <mutex>
#include <utility>

namespace sky {

/// A value that an SDK's callback thread reads while the frame thread may replace it. Reads
/// hand out a copy.
template <class T> class SharedValue {
  public:
    SharedValue() = default;
    explicit SharedValue(T value) : value_(std::move(value)) {}
    SharedValue(const SharedValue&) = delete;
    SharedValue& operator=(const SharedValue&) = delete;

    [[nodiscard]] T get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

  private:
    mutable std::mutex mutex_;
    T value_{};
};

} // namespace sky
