// The activity menu's frame with its nineteen wobbling buttons and the drifting decoration:
// under 0.5 ms of engine time, and under 8 ms drawn at 1080 × 1920 by the software renderer, on
// 1, 2, 4 and 8 threads. Its bands cost alike (the backdrop is one exact copy over the whole
// screen, cut by bands like the rest), so the frame shrinks with the threads as far as the
// machine gives them cores; on a loaded machine the workers get theirs late.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    testkit::Game game;
    bool draw = state.range(0) != 0;
    if (draw && !benchkit::drawEveryFrame(state, game, static_cast<int>(state.range(1)))) return;
    game.loadScreen("LevelScreen");
    game.advance(3);  // past the opening glide; the buttons wobble from now on
    for (auto _ : state) game.frame();
    state.counters["objects"] = static_cast<double>(game.world().objectCount());
    state.SetLabel(draw ? "drawn in software, threads " + std::to_string(state.range(1))
                        : "engine only");
}
// Drawn on 1, 2, 4 and 8 threads: the frame shrinks with each, as the bands spread.
BENCHMARK(BM_MenuFrame)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 4})
    ->Args({1, 8})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
