// The engine's own frame loop under load: 1,000 objects with two updating components each and
// 10,000 timed routines waiting. Reports the time per frame and the heap allocations made in a
// steady-state frame (the goal is none).
#include "platform/core/Engine.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

class Spinner : public sky::Component {
  public:
    float angle = 0.f;

  protected:
    void onUpdate() override { angle += 90.f * time().deltaTime; }
};

class Drifter : public sky::Component {
  protected:
    void onUpdate() override {
        transform().setLocalPosition(transform().localPosition() + glm::vec3(0, 0, 0.01f));
    }
};

class Sleeper : public sky::Component {
  public:
    sky::Routine nap(float seconds) {
        for (;;)
            co_await sky::waitSeconds(seconds);
    }
};

void buildWorld(sky::Engine& engine) {
    for (int i = 0; i < 1000; ++i) {
        sky::SceneObject& o = engine.createObject("object");
        o.addComponent<Spinner>();
        o.addComponent<Drifter>();
    }
    auto& sleeper = engine.createObject("sleepers").addComponent<Sleeper>();
    for (int i = 0; i < 10000; ++i)
        sleeper.startRoutine(sleeper.nap(1000.f + static_cast<float>(i)));
    for (int i = 0; i < 10; ++i)
        engine.tick(1.f / 60); // starts, first growth of the lists
}

void BM_Frame(benchmark::State& state) {
    sky::Engine engine;
    buildWorld(engine);
    long allocationsInFrames = 0;
    for (auto _ : state) {
        const long before = sky::bench::allocationsMade();
        engine.tick(1.f / 60);
        allocationsInFrames += sky::bench::allocationsMade() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocationsInFrames) /
                                                            static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
