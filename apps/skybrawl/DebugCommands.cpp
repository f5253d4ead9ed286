/*
 * Adds scenario commands that act on the running game: two deal damage to enemies or the hero, two
 * feed the ad controller a plan or identifiers. Each handler returns an empty Outcome when it has
 * done its work, or a text saying why it could not. The grammar given with each command bounds its
 * arguments, and the handlers index into them relying on that.
 */
#include "DebugCommands.h"

#include "ads/AdsSequence.h"
#include "platform/core/Engine.h"
#include "platform/core/NumberText.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenarioGrammar.h"
#include "platform/runtime/ScenarioRunner.h"

namespace sky {

namespace {

using Args = std::vector<std::string>;
using Outcome = std::optional<std::string>;

// Enemies already dead are passed over, so repeating the command does not damage them again.
Outcome defeatEnemies(Engine& engine) {
    for (EnemyAI* enemy : engine.findComponents<EnemyAI>())
        if (enemy->object().compareTag("Enemy") && !enemy->isDead()) enemy->takeDamage(1e9f, nullptr);
    return std::nullopt;
}

Outcome damageHero(Engine& engine, float amount) {
    SceneObject* hero = engine.findWithTag("Player");
    // The controller may sit on the tagged object or on one of its children.
    HeroController* controller = hero ? hero->getComponentInChildren<HeroController>() : nullptr;
    if (!controller) return "there is no active hero tagged Player";
    controller->takeDamage(amount);
    return std::nullopt;
}

// The remote ad configuration's work, done by hand: a plan of one kind for one placement.
Outcome adPlan(const Args& a) {
    AdsSequence* ads = AdsSequence::instance.get();
    if (!ads) return "there is no ad controller";
    const int placement = ScenarioGrammar::whole(a[1]);
    // The grammar asks for two arguments at least, so the list of names may be empty.
    const std::vector<std::string> names(a.begin() + 2, a.end());
    if (a[0] == "interstitial")
        ads->InspectorInterstitialAdsInit(names, placement);
    else if (a[0] == "rewarded")
        ads->InspectorRewardAdsInit(names, placement);
    else
        ads->InspectorNativeAdsInit(names, placement);
    return std::nullopt;
}

// The identifier array of a configuration, slots given as SLOT=IDENTIFIER and the rest empty,
// applied as a fetched one is.
Outcome adIdentifiers(const Args& a) {
    AdsSequence* ads = AdsSequence::instance.get();
    if (!ads) return "there is no ad controller";
    AdIdentifierArray ids;
    for (const std::string& slotAndId : a) {
        // Splits at the first '=': "3=ab=c" puts "ab=c" in slot 3, while "3" alone and "15=x" are
        // refused. A slot given twice keeps the last identifier.
        const auto equals = slotAndId.find('=');
        const auto slot = parseNumberText<std::size_t>(std::string_view(slotAndId).substr(0, equals));
        if (equals == std::string::npos || !slot || *slot >= ids.size())
            return "'" + slotAndId + "' is not SLOT=IDENTIFIER with a slot from 0 to 14";
        ids[*slot] = slotAndId.substr(equals + 1);
    }
    // Reached only when every argument has parsed, so one bad argument leaves the controller's
    // identifiers as they were.
    ads->AdsIdsInit(ids);
    return std::nullopt;
}

} // namespace

// The damage commands hold the runtime by reference, so it must outlive the runner's use of them;
// the ad commands find the controller through its shared instance.
void addDebugCommands(ScenarioRunner& runner, Runtime& runtime) {
    runner.addCommand("defeat-enemies", ScenarioGrammar::takes(0, 0, false),
                      [&runtime](const Args&) { return defeatEnemies(runtime.engine()); });
    runner.addCommand(
        "damage-hero", ScenarioGrammar::takes(1, 1, false, {"number"}),
        [&runtime](const Args& a) { return damageHero(runtime.engine(), ScenarioGrammar::number(a[0])); });
    runner.addCommand(
        "ad-plan", ScenarioGrammar::takes(2, 64, false, {"interstitial|rewarded|native", "whole"}), adPlan);
    runner.addCommand("ad-identifiers", ScenarioGrammar::takes(1, 15, false), adIdentifiers);
}

} // namespace sky
