// One physics step with N colliders: a field of crates on the ground, one in ten of them a
// body that slides and falls, all of them touching their neighbours now and then. The cost per
// step should grow about linearly with N.
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void buildField(sky::Engine& engine, int colliders) {
    sky::SceneObject& ground = engine.createObject("Ground");
    ground.addComponent<sky::BoxCollider>().size = {1000.f, 1.f, 1000.f};
    ground.transform().setLocalPosition({0.f, -0.5f, 0.f});
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(colliders))));
    for (int i = 1; i < colliders; ++i) {
        sky::SceneObject& crate = engine.createObject("Crate");
        const float x = static_cast<float>(i % side) * 1.5f, z = static_cast<float>(i / side) * 1.5f;
        crate.transform().setLocalPosition({x, 0.5f, z});
        if (i % 10 == 0) {
            crate.addComponent<sky::SphereCollider>();
            auto& body = crate.addComponent<sky::Body>();
            body.velocity = {0.5f, 0.f, 0.25f};
        } else {
            crate.addComponent<sky::BoxCollider>().size = {1.f, 1.f, 1.f};
        }
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    sky::Engine engine;
    sky::PhysicsWorld world(engine);
    buildField(engine, static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i)
        world.step(0.02f);
    for (auto _ : state)
        world.step(0.02f);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PhysicsStep)->RangeMultiplier(2)->Range(250, 4000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
