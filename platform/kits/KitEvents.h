#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace sky {

class Component;
class SceneObject;

/// How the kits tell the game about deaths and crashes without knowing the game: the game
/// subscribes with a component of its own, and a subscription ends when that component is
/// removed. The runtime provides one as a service; without it nothing is reported.
class KitEvents {
  public:
    using EnemyHandler = std::function<void(SceneObject& enemy)>;
    using Handler = std::function<void()>;

    void onEnemyDied(const Component& subscriber, EnemyHandler handler);
    void onHeroDied(const Component& subscriber, Handler handler);
    /// A bike crashed with the hero aboard; the hero is already off the bike.
    void onBikeCrashed(const Component& subscriber, Handler handler);

    void reportEnemyDied(SceneObject& enemy);
    void reportHeroDied();
    void reportBikeCrashed();

  private:
    template <class F> struct Subscription {
        std::weak_ptr<const char> alive;
        F call;
    };
    template <class F, class... A> static void raise(std::vector<Subscription<F>>& list, A&... arguments);

    std::vector<Subscription<EnemyHandler>> enemyDied_;
    std::vector<Subscription<Handler>> heroDied_;
    std::vector<Subscription<Handler>> bikeCrashed_;
};

} // namespace sky
