/*
 * Enters the animation component types in the registry under fixed names, including StatePose,
 * whose poses follow the state an Animator plays.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/StatePose.h"
#include "platform/data/ComponentRegistry.h"

namespace sky {

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<StatePose>("StatePose");
}

} // namespace sky
