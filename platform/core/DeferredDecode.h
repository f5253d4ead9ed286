#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace sky {

/// A value decoded from a file the first time it is asked for rather than when the file is read:
/// a picture a headless run never draws or a sound it never plays costs only what its load checks.
/// Whatever the decoder holds (the file's bytes) is let go once the value is made. It may be asked
/// for from any thread (the sound device's own among them); it is made once.
template <class T> class DeferredDecode {
  public:
    using Decoder = std::function<T()>;

    explicit DeferredDecode(Decoder decode) : decode_(std::move(decode)) {}

    /// The value, made now when it was not yet.
    [[nodiscard]] const T& get() const {
        std::call_once(made_, [this] {
            value_ = decode_();
            decode_ = nullptr;
        });
        return value_;
    }

  private:
    mutable std::once_flag made_;
    mutable Decoder decode_;
    mutable T value_{};
};

} // namespace sky
