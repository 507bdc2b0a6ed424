// The pretend phone's frame: under 0.5 ms of engine time, and under 8 ms drawn at 1080 × 1920 by
// the software renderer. Two runs: the phone left alone, so that it goes through its states (the
// pad, a friend ringing in and shaking the phone, the hang-up at the next tick), and an answered
// friend talking for ever.
#include <benchmark/benchmark.h>

#include <string>

#include "activities/phone/calling/calling.h"
#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

void BM_CallingFrame(benchmark::State& state) {
    testkit::Game game;
    bool talking = state.range(0) != 0;
    bool draw = state.range(1) != 0;
    if (draw && !benchkit::drawEveryFrame(state, game, 0)) return;
    game.loadScreen("CallingView");
    if (talking) {
        game.advance(8.5);
        game.findComponent<activities::CallingViewCS>()->AcceptCall();
    }
    game.frame();
    for (auto _ : state) game.frame();
    state.counters["objects"] = static_cast<double>(game.world().objectCount());
    state.SetLabel(std::string(talking ? "talking, " : "left alone, ") +
                   (draw ? "drawn in software" : "engine only"));
}
BENCHMARK(BM_CallingFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
