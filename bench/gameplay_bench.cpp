// The gameplay scene's steady-state frame: level 6 of the shipped game with its seven enemies,
// the hero walking back and forth among them and punching now and then. Reports the time per
// frame and the heap allocations made in those frames (the goal is none). For instruction
// counts, run it under callgrind: bench/callgrind-gameplay.
#include "game/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HeroController.h"
#include "platform/runtime/Runtime.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.f / 60;

std::filesystem::path freshDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skybrawl-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

sky::RuntimeOptions options(const std::filesystem::path& dataDir) {
    sky::RuntimeOptions o;
    o.gameData = SKYBRAWL_SOURCE_DIR "/data";
    o.persistentData = dataDir;
    o.registerComponents = sky::registerGameComponents;
    o.settings.set("random.seed", "7");
    return o;
}

/// The level's opening is over by then: the music starts after a second and the hint is typed
/// out letter by letter over some four; both make what they need once, and are not the frame's.
/// So is the enemies' first round of lasers: each keeps its spent lasers to fire again, and has
/// made as many as it ever has in flight at once only after its first few shots.
constexpr long kOpeningFrames = 20 * 60;

/// Frame n of the hero's round: a second forward, a second back, a punch every half second.
void steer(sky::Runtime& runtime, long n) {
    runtime.virtualInput().setAxis("Vertical", (n / 60) % 2 == 0 ? 1.f : -1.f);
    if (n % 30 == 0) runtime.virtualInput().pressButton("Punch");
    if (n % 30 == 1) runtime.virtualInput().releaseButton("Punch");
}

/// The hero among level 6's first four enemies, none of them able to win: the fight, its blows
/// and their hit sounds go on for every measured frame instead of ending in a few seconds.
void startFight(sky::Engine& engine) {
    sky::SceneObject* hero = engine.findWithTag("Player");
    auto* controller = hero ? hero->getComponent<sky::HeroController>() : nullptr;
    if (!controller) std::abort();
    hero->transform().setPosition({0.f, 0.9f, 24.f});
    controller->maxHealth = 1'000'000;
    controller->currentHealth = 1e6f;
    engine.forEachComponent<sky::EnemyAI>([](sky::EnemyAI& enemy) { enemy.health = 1e6f; });
}

double enemiesHealth(sky::Engine& engine) {
    double total = 0.0;
    engine.forEachComponent<sky::EnemyAI>([&](sky::EnemyAI& enemy) { total += enemy.health; });
    return total;
}

/// The shipped game on level 6, started, the fight begun and past the level's opening.
std::unique_ptr<sky::Runtime> startLevel(const std::filesystem::path& dataDir, long& frame) {
    auto runtime = std::make_unique<sky::Runtime>(options(dataDir));
    if (!runtime->start("LevelSelection") || !runtime->prefs()->setInt("CurrentLevel", 6)) std::abort();
    runtime->engine().loadScene("MainScene");
    runtime->frame(kFrame);
    startFight(runtime->engine());
    for (; frame < kOpeningFrames; ++frame) {
        steer(*runtime, frame);
        runtime->frame(kFrame);
    }
    return runtime;
}

/// The frames that count; its own function so that callgrind can count only inside it.
[[gnu::noinline]] void measuredFrame(sky::Runtime& runtime) {
    runtime.frame(kFrame);
}

void BM_GameplayFrame(benchmark::State& state) {
    sky::log().setEcho({});
    const auto dataDir = freshDataDirectory();
    long frame = 0, allocationsInFrames = 0;
    auto runtime = startLevel(dataDir, frame);
    const double healthBefore = enemiesHealth(runtime->engine());
    for (auto _ : state) {
        steer(*runtime, frame++);
        const long before = sky::bench::allocationsMade();
        measuredFrame(*runtime);
        allocationsInFrames += sky::bench::allocationsMade() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocationsInFrames) /
                                                            static_cast<double>(state.iterations()));
    // A layout that moves the enemies out of reach would leave the blows and their sounds out
    // of the measure: this shows it.
    state.counters["damage_dealt"] = healthBefore - enemiesHealth(runtime->engine());
    if (std::getenv("GAMEPLAY_BENCH_COUNT")) {
        int objects = 0, active = 0, comps = 0, activeComps = 0;
        runtime->engine().forEachObject([&](sky::SceneObject& o) {
            ++objects;
            active += o.activeInHierarchy();
            comps += static_cast<int>(o.components().size());
            if (o.activeInHierarchy()) activeComps += static_cast<int>(o.components().size());
            return true;
        });
        std::fprintf(stderr, "objects %d active %d components %d active %d\n", objects, active, comps,
                     activeComps);
    }
    if (std::getenv("GAMEPLAY_BENCH_LOG"))
        for (const auto& line : sky::log().lines())
            std::fprintf(stderr, "%s\n", line.text.c_str());
    runtime.reset();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

/// An idle frame: the main menu waiting for the player.
void BM_MenuFrame(benchmark::State& state) {
    sky::log().setEcho({});
    const auto dataDir = freshDataDirectory();
    auto runtime = std::make_unique<sky::Runtime>(options(dataDir));
    if (!runtime->start("MainMenu")) std::abort();
    for (int i = 0; i < 60; ++i)
        runtime->frame(kFrame);
    for (auto _ : state)
        runtime->frame(kFrame);
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    runtime.reset();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
