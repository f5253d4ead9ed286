#pragma once

#include "platform/core/Component.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace sky {

/// An event that calls its listeners in the order they were attached. Each listener belongs to
/// a component and is dropped once that component is removed, so an event that lives as long
/// as the program never calls into a removed component. An event nobody listens to does nothing.
template <class... Args> class EventSlot {
  public:
    using Listener = std::function<void(Args...)>;

    void addListener(const Component& owner, Listener listener) {
        listeners_.push_back({owner.lifeToken(), std::move(listener)});
    }

    /// Listeners attached while it runs are called from the next invocation on.
    void invoke(Args... arguments) {
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners_[i].owner.expired()) continue;
            // A copy: the listener may attach others and move the list.
            Listener call = listeners_[i].call;
            call(arguments...);
        }
        --depth_;
        if (depth_ == 0) dropRemoved();
    }

    [[nodiscard]] std::size_t listenerCount() const {
        std::size_t live = 0;
        for (const auto& entry : listeners_)
            live += entry.owner.expired() ? 0 : 1;
        return live;
    }

  private:
    struct Entry {
        std::weak_ptr<const char> owner;
        Listener call;
    };

    void dropRemoved() {
        std::erase_if(listeners_, [](const Entry& e) { return e.owner.expired(); });
    }

    std::vector<Entry> listeners_;
    int depth_ = 0;
};

} // namespace sky
