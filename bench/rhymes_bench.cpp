// The rhymes' screen played by a child who taps the next button over and over, so that every
// picture comes up with its motion, its song and the button's spin, round and round. Goals:
// the engine's frame without drawing under 0.5 ms, the frame drawn by the software path at
// 1080 × 1920 under 8 ms.
#include <benchmark/benchmark.h>

#include "activities/creative/rhymes/rhymes.h"
#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

using activities::MermaidRhymesScript;

void run(benchmark::State& state, testkit::Game& game, int framesPerRhyme) {
    game.loadScreen("MermaidRhymes");
    auto& in = game.backend().input();
    const engine::Vec2 next = game.worldToScreen({0, -4.85f});
    int frames = 0, changes = 0;
    for (auto _ : state) {
        // Down on one frame, up on the next.
        in.pointerPressed = frames % framesPerRhyme == 0;
        in.pointerPosition = next;
        game.frame();
        ++frames;
        changes += in.pointerPressed;
    }
    auto* script = game.findComponent<MermaidRhymesScript>();
    state.counters["game_s"] = frames / 60.0;
    state.counters["rhymes"] = changes;
    state.counters["rhyme_now"] = script ? script->whichRhymes : -1;
    benchkit::countObjectsAndErrors(state, game);
}

void BM_RhymesFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game, 90);
}
BENCHMARK(BM_RhymesFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RhymesFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (!benchkit::drawEveryFrame(state, game, 2)) return;
    // A new picture every half second, so that the few seconds timed see all eleven.
    run(state, game, 30);
}
BENCHMARK(BM_RhymesFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
