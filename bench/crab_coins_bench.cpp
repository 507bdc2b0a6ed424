// The crab and coins' screen at its busiest: the sea left to fill with falling coins and junk
// until as many fall at once as ever will, then a child sweeping the crab from side to side,
// so that it runs, catches, jumps and sulks while everything falls. Only those busy seconds are
// timed. Goals: the engine's frame without drawing under 0.5 ms, the frame drawn by the software
// path at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

constexpr int kBusyFrames = 600;

int falling(testkit::Game& game) {
    int n = 0;
    game.world().forEachObject([&](engine::GameObject& o) {
        n += !o.destroyed() && (o.tag == "crabCoin" || o.tag == "crabDirt");
    });
    return n;
}

void run(benchmark::State& state, testkit::Game& game, bool drawn) {
    game.loadScreen("GrabCoin");
    auto& in = game.backend().input();
    engine::GameObject* crab = game.find("crab");
    int frame = 0;
    double items = 0;
    long timed = 0;
    for (auto _ : state) {
        if (frame == 0) {
            state.PauseTiming();
            game.backend().setRenderEveryFrame(false);
            in.pointerPressed = false;
            game.frame();
            for (double until = game.now() + 11; game.now() < until;) game.frame();
            // The finger lands on the crab, to sweep it from then on.
            in.pointerPressed = true;
            in.pointerPosition = game.worldToScreen(crab->transform().position().xy());
            game.backend().setRenderEveryFrame(drawn);
            state.ResumeTiming();
        }
        float phase = static_cast<float>(frame % 240) / 240;
        float x = -2.6f + 5.3f * (phase < 0.5f ? 2 * phase : 2 - 2 * phase);
        in.pointerPosition = game.worldToScreen({x, 0});
        game.frame();
        frame = (frame + 1) % kBusyFrames;
        ++timed;
        items += falling(game);
    }
    state.counters["busy_s"] = timed / 60.0;
    state.counters["falling"] = items / timed;
    state.counters["coins"] = game.soundsPlayedStartingWith("crab_coins/coin");
    state.counters["junk"] = game.soundsPlayedStartingWith("crab_coins/boop");
    state.counters["errors"] = static_cast<double>(game.errorCount());
}

void BM_GrabCoinFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game, false);
}
BENCHMARK(BM_GrabCoinFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GrabCoinFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (!benchkit::drawInSoftware(state, game, 2)) return;
    run(state, game, true);
}
BENCHMARK(BM_GrabCoinFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
