/*
 * Guards a handler list with a mutex and raises the event from a copy, so handlers run unlocked.
 * The list is reached through entries(), which needs the lock.
 */
#include "platform/core/SharedEvent.h"

#include "platform/core/Engine.h"

namespace sky {

SharedEvent::HandlerId SharedEvent::add(Handler handler) {
    std::lock_guard lock(mutex_);
    const HandlerId id = nextId_++;
    entries().push_back({id, std::move(handler)});
    return id;
}

void SharedEvent::remove(HandlerId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries(), [id](const Entry& entry) { return entry.id == id; });
}

void SharedEvent::raise() {
    std::vector<Entry> snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = entries();
    }
    for (const Entry& entry : snapshot)
        entry.call();
}

std::size_t SharedEvent::handlerCount() const {
    std::lock_guard lock(mutex_);
    return entries().size();
}

// Called with the lock held.
std::vector<SharedEvent::Entry>& SharedEvent::entries() const {
    // Emptied at the first access in a new run; nextId_ keeps counting, so an old id cannot remove
    // a newer handler.
    if (run_ != Engine::runNumber()) {
        entries_.clear();
        run_ = Engine::runNumber();
    }
    return entries_;
}

} // namespace sky
