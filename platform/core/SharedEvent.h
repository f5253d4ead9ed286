#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sky {

/// An event without arguments that any thread may raise, and whose handlers any thread may add
/// and remove: an SDK raises it from its own callback thread while the game registers on the
/// frame thread. Handlers run on the raising thread, in the order they were added, and outside
/// the lock, so a handler may add or remove handlers; one removed while a raise is under way
/// may still be called by that raise. Each new engine finds it without handlers, so no handler
/// of one run reaches into the next.
class SharedEvent {
  public:
    using Handler = std::function<void()>;
    using HandlerId = std::uint64_t;

    /// Adds a handler; the id removes it again.
    HandlerId add(Handler handler);
    /// Removes the handler; an id that is not registered (any more) is ignored.
    void remove(HandlerId id);
    /// Calls every handler; does nothing when there is none.
    void raise();
    [[nodiscard]] std::size_t handlerCount() const;

  private:
    struct Entry {
        HandlerId id;
        Handler call;
    };

    std::vector<Entry>& entries() const;

    mutable std::mutex mutex_;
    mutable std::vector<Entry> entries_;
    mutable std::uint64_t run_ = 0;
    HandlerId nextId_ = 1;
};

} // namespace sky
