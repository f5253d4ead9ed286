#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace sky {

/// A value made from a file's bytes the first time it is asked for rather than when the file is
/// read: a picture a headless run never draws or a sound it never plays costs only its read. The
/// bytes are let go once the value is made. It may be asked for from any thread (the sound
/// device's own among them); it is made once.
template <class T> class DeferredDecode {
  public:
    using Decoder = std::function<T(std::span<const std::uint8_t>)>;

    DeferredDecode(std::vector<std::uint8_t> bytes, Decoder decode)
        : bytes_(std::move(bytes)), decode_(std::move(decode)) {}

    /// The value, made now when it was not yet.
    [[nodiscard]] const T& get() const {
        std::call_once(made_, [this] {
            value_ = decode_(bytes_);
            bytes_ = {};
            decode_ = nullptr;
        });
        return value_;
    }

  private:
    mutable std::once_flag made_;
    mutable std::vector<std::uint8_t> bytes_;
    mutable Decoder decode_;
    mutable T value_{};
};

} // namespace sky
