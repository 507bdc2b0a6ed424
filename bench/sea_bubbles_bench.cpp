// The sea bubbles' screen at its busiest: the water left to fill with rising bubbles, then a
// quick child popping one bubble after another, so that bursts, freed creatures swimming away
// and the bubbles still rising are all on screen at once. Only those busy seconds are timed.
// Goals: the engine's frame without drawing under 0.5 ms, the frame drawn by the software path
// at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "activities/toys/sea_bubbles/sea_bubbles.h"
#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

using activities::SeaBubbleCS;

constexpr int kBusyFrames = 150;
constexpr int kPopEvery = 8;
constexpr int kPopping = 80;

// Taps the highest rising bubble on the screen below the corner buttons.
void popOne(testkit::Game& game) {
    engine::GameObject* target = nullptr;
    game.world().forEachObject([&](engine::GameObject& o) {
        auto* b = o.getComponent<SeaBubbleCS>();
        float y = o.transform().position().y;
        if (b && b->UpdateRun && std::abs(y) < 4.5f &&
            (!target || y > target->transform().position().y))
            target = &o;
    });
    if (!target) return;
    auto& in = game.backend().input();
    in.pointerPressed = true;
    in.pointerPosition = game.worldToScreen(target->transform().position().xy());
}

void run(benchmark::State& state, testkit::Game& game, bool drawn) {
    game.loadScreen("SeaBubblePop");
    auto& in = game.backend().input();
    int frame = 0;
    double bubbles = 0, bursts = 0;
    long timed = 0;
    for (auto _ : state) {
        if (frame == 0) {
            state.PauseTiming();
            game.backend().setRenderEveryFrame(false);
            for (double until = game.now() + 12; game.now() < until;) game.frame();
            game.backend().setRenderEveryFrame(drawn);
            state.ResumeTiming();
        }
        in.pointerPressed = false;
        if (frame < kPopping && frame % kPopEvery == 0) popOne(game);
        game.frame();
        frame = (frame + 1) % kBusyFrames;
        ++timed;
        bubbles += game.objectsNamed("SeaBubble");
        bursts += game.objectsNamed("BubblePop");
    }
    state.counters["busy_s"] = timed / 60.0;
    state.counters["bubbles"] = bubbles / timed;
    state.counters["bursts"] = bursts / timed;
    state.counters["pops"] = game.soundsPlayedStartingWith("sea_bubbles/pop_");
    state.counters["errors"] = static_cast<double>(game.errorCount());
}

void BM_SeaBubblePopFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game, false);
}
BENCHMARK(BM_SeaBubblePopFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SeaBubblePopFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (!benchkit::drawInSoftware(state, game, 2)) return;
    run(state, game, true);
}
BENCHMARK(BM_SeaBubblePopFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
