#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace sky {

/// Keeps the callbacks that an owner handed to an SDK from reaching it once it has gone. The
/// owner wraps every handler it gives away; from revoke() (or the guard's end) on, a wrapped
/// handler does nothing. Revoking waits for a wrapped handler running on another thread to
/// return, so the owner may go as soon as it has revoked: make the guard the owner's last member,
/// so that it goes first. A wrapped handler must not wait for the thread that revokes.
class CallbackGuard {
  public:
    CallbackGuard() : state_(std::make_shared<State>()) {}
    ~CallbackGuard() { revoke(); }
    CallbackGuard(const CallbackGuard&) = delete;
    CallbackGuard& operator=(const CallbackGuard&) = delete;

    template <class F> [[nodiscard]] auto wrap(F handler) const {
        return [state = state_, handler = std::move(handler)](auto&&... arguments) {
            std::lock_guard lock(state->mutex);
            if (state->alive) handler(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    void revoke() {
        std::lock_guard lock(state_->mutex);
        state_->alive = false;
    }

  private:
    struct State {
        // Recursive: a handler may raise another of its owner's handlers on the same thread.
        std::recursive_mutex mutex;
        bool alive = true;
    };
    std::shared_ptr<State> state_;
};

} // namespace sky
