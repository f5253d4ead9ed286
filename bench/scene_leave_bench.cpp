// Leaving a scene: every top-level object of the scene is removed in one go when the next scene
// loads. The cost per object must not grow with the number of objects (it once grew linearly,
// a search of the top level per removed object: 13.8 s for 160,000 objects).
#include "platform/core/Engine.h"
#include "platform/core/SceneSource.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Marker : public sky::Component {};

/// Two scenes: "Crowd" with the benchmark's objects, made by the benchmark, and "Empty".
class TwoScenes : public sky::SceneSource {
  public:
    [[nodiscard]] const std::vector<std::string>& sceneNames() const override { return names_; }
    [[nodiscard]] bool build(const std::string&, sky::Engine&,
                             std::vector<std::unique_ptr<sky::SceneObject>>&) override {
        return true;
    }

  private:
    std::vector<std::string> names_ = {"Crowd", "Empty"};
};

void BM_LeaveScene(benchmark::State& state) {
    const auto objects = static_cast<int>(state.range(0));
    TwoScenes scenes;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<sky::Engine>();
        engine->setSceneSource(&scenes);
        engine->loadSceneNow("Crowd");
        for (int i = 0; i < objects; ++i) {
            sky::SceneObject& object = engine->createObject("object " + std::to_string(i));
            object.addComponent<Marker>();
            engine->createObject("child", &object);
        }
        state.ResumeTiming();
        engine->loadSceneNow("Empty");
        benchmark::DoNotOptimize(engine->roots().size());
        state.PauseTiming();
        engine.reset(); // not timed
        state.ResumeTiming();
    }
    state.SetComplexityN(objects);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(objects),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LeaveScene)
    ->RangeMultiplier(4)
    ->Range(10000, 160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
