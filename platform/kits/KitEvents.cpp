/*
 * Keeps a list of handlers for each kind of event, each held with a weak life token of its
 * subscriber, and a report calls the live ones in the order they subscribed.
 */
#include "platform/kits/KitEvents.h"

#include "platform/core/Component.h"

namespace sky {

template <class F, class... A> void KitEvents::raise(std::vector<Subscription<F>>& list, A&... arguments) {
    // Lapsed entries leave a list only here, when its event is next reported.
    std::erase_if(list, [](const Subscription<F>& s) { return s.alive.expired(); });
    // A copy: a handler may subscribe or remove objects while the list is being called.
    const auto calls = list;
    // Life is checked again before each call, since an earlier handler may have removed a later
    // subscriber; a handler added meanwhile first hears the next report.
    for (const auto& s : calls)
        if (!s.alive.expired()) s.call(arguments...);
}

void KitEvents::onEnemyDied(const Component& subscriber, EnemyHandler handler) {
    enemyDied_.push_back({subscriber.lifeToken(), std::move(handler)});
}

void KitEvents::onHeroDied(const Component& subscriber, Handler handler) {
    heroDied_.push_back({subscriber.lifeToken(), std::move(handler)});
}

void KitEvents::onBikeCrashed(const Component& subscriber, Handler handler) {
    bikeCrashed_.push_back({subscriber.lifeToken(), std::move(handler)});
}

void KitEvents::reportEnemyDied(SceneObject& enemy) {
    raise(enemyDied_, enemy);
}
void KitEvents::reportHeroDied() {
    raise(heroDied_);
}
void KitEvents::reportBikeCrashed() {
    raise(bikeCrashed_);
}

} // namespace sky
