#pragma once

#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/VirtualInput.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"
#include "platform/kits/KitComponents.h"
#include "platform/kits/KitEvents.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky::test {

/// An engine with the services the kits use, a hero tagged "Player" at the origin facing +Z,
/// and a record of the deaths and crashes reported.
class KitTestWorld : public ::testing::Test {
  protected:
    /// Subscribes to the kit events; the world's own component.
    class Listener : public Component {};

    KitTestWorld() {
        registerKitComponents(registry);
        engine.provide(&registry);
        engine.provide(&input);
        engine.provide(&events);
        SceneObject& listenerObject = engine.createObject("listener");
        auto& listener = listenerObject.addComponent<Listener>();
        events.onEnemyDied(listener,
                           [this](SceneObject& enemy) { reports.push_back("enemy " + enemy.name()); });
        events.onHeroDied(listener, [this] { reports.push_back("hero"); });
        events.onBikeCrashed(listener, [this] { reports.push_back("crash"); });
        heroObject.setTag("Player");
    }

    EnemyAI& enemy(const std::string& name, glm::vec3 at) {
        SceneObject& o = engine.createObject(name);
        o.setTag("Enemy");
        o.transform().setPosition(at);
        return o.addComponent<EnemyAI>();
    }

    /// Frames of 1/50 s: one fixed step each.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.tick(0.02f);
            input.endFrame();
        }
    }

    Engine engine;
    PhysicsWorld physics{engine};
    ComponentRegistry registry;
    VirtualInput input;
    KitEvents events;
    std::vector<std::string> reports;
    SceneObject& heroObject = engine.createObject("hero");
    HeroController& hero = heroObject.addComponent<HeroController>();
};

} // namespace sky::test
