// What the ad SDK stand-ins cost the frame: the step the runtime takes every frame with nothing
// under way (settle the callback threads, collect the log, advance), and one whole interstitial
// round of AdMob (load, its end, show, close, each event delivered from AdMob's thread).
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AdSdks.h"

#include <benchmark/benchmark.h>

namespace {

void frameStep(sky::AdSdks& sdks) {
    sdks.advance(1.0 / 60);
    sdks.settle();
    sky::log().collect();
}

void BM_IdleSdkFrame(benchmark::State& state) {
    sky::Settings settings;
    sky::AdSdks sdks(settings);
    for (auto _ : state)
        frameStep(sdks);
}
BENCHMARK(BM_IdleSdkFrame);

void BM_AdmobInterstitialRound(benchmark::State& state) {
    sky::Settings settings;
    settings.set("sdk.admob.load-seconds", "0");
    sky::AdSdks sdks(settings);
    auto ad = sdks.admob().makeInterstitial("ca-app-pub-1/2");
    int events = 0;
    for (auto* event : {&ad->loaded, &ad->opening, &ad->leftApplication, &ad->closed})
        event->add([&events](sky::AdmobInterstitial&, const sky::AdmobEventArgs&) { ++events; });
    for (auto _ : state) {
        ad->load(sky::AdmobRequest{.childDirected = false, .extras = {{"color_bg", "9B30FF"}}});
        frameStep(sdks);
        ad->show();
        sdks.screen().closeTop();
        frameStep(sdks);
    }
    state.counters["events"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
    sky::log().clear();
}
BENCHMARK(BM_AdmobInterstitialRound);

} // namespace

BENCHMARK_MAIN();
