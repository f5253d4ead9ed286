/*
 * Adds the flow's component types to the registry it is given, each under the exact spelling of
 * its class name, including LevelManger and the lower-case loadingPanel. The names are plain
 * literals, so renaming a class does not change the name it is registered under.
 */
#include "game/flow/FlowComponents.h"

#include "game/flow/GamePlay.h"
#include "game/flow/GameStart.h"
#include "game/flow/LevelManger.h"
#include "game/flow/Levels.h"
#include "game/flow/Loading.h"
#include "game/flow/SecondChance.h"
#include "game/flow/loadingPanel.h"
#include "game/flow/test.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerFlowComponents(ComponentRegistry& registry) {
    registry.add<LevelManger>("LevelManger");
    registry.add<Levels>("Levels");
    registry.add<Loading>("Loading");
    registry.add<loadingPanel>("loadingPanel");
    registry.add<test>("test");
    registry.add<GamePlay>("GamePlay");
    registry.add<GameStart>("GameStart");
    registry.add<SecondChance>("SecondChance");
}

} // namespace sky
