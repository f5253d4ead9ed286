#include "DebugCommands.h"

#include "platform/core/Engine.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenarioGrammar.h"
#include "platform/runtime/ScenarioRunner.h"

namespace sky {

namespace {

using Args = std::vector<std::string>;
using Outcome = std::optional<std::string>;

Outcome defeatEnemies(Engine& engine) {
    for (EnemyAI* enemy : engine.findComponents<EnemyAI>())
        if (enemy->object().compareTag("Enemy") && !enemy->isDead()) enemy->takeDamage(1e9f, nullptr);
    return std::nullopt;
}

Outcome damageHero(Engine& engine, float amount) {
    SceneObject* hero = engine.findWithTag("Player");
    HeroController* controller = hero ? hero->getComponentInChildren<HeroController>() : nullptr;
    if (!controller) return "there is no active hero tagged Player";
    controller->takeDamage(amount);
    return std::nullopt;
}

} // namespace

void addDebugCommands(ScenarioRunner& runner, Runtime& runtime) {
    runner.addCommand("defeat-enemies", ScenarioGrammar::takes(0, 0, false),
                      [&runtime](const Args&) { return defeatEnemies(runtime.engine()); });
    runner.addCommand(
        "damage-hero", ScenarioGrammar::takes(1, 1, false, {"number"}),
        [&runtime](const Args& a) { return damageHero(runtime.engine(), ScenarioGrammar::number(a[0])); });
}

} // namespace sky
