#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sky {

/// A callback slot of an ad SDK object. Handlers are added on the frame thread; the SDK raises
/// the slot where it delivers its events, which may be a thread of its own. A raise calls a copy
/// of the handler list, outside the lock, so a handler may add handlers (called from the next
/// raise on). A handler that must not outlive its owner is wrapped by a CallbackGuard.
template <class... Args> class SdkEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }

    void raise(Args... arguments) const {
        std::vector<Handler> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (const Handler& handler : snapshot)
            handler(arguments...);
    }

    /// Drops every handler (the object is disposed of).
    void clear() {
        std::vector<Handler> dropped;
        std::lock_guard lock(mutex_);
        dropped.swap(handlers_);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

} // namespace sky
