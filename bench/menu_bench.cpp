// The activity menu's frame with its nineteen wobbling buttons and the drifting decoration:
// under 0.5 ms of engine time, and under 8 ms drawn at 1080 × 1920 by the software renderer.
#include <benchmark/benchmark.h>

#include "platform/painter/surface_renderer.h"
#include "testkit/testkit.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    testkit::Game game;
    bool draw = state.range(0) != 0;
    if (draw) {
        game.backend().setRenderer(painter::SurfaceRenderer::create(game.backend().screenSize()));
        game.backend().setRenderEveryFrame(true);
    }
    game.loadScreen("LevelScreen");
    game.advance(3);  // past the opening glide; the buttons wobble from now on
    for (auto _ : state) game.frame();
    state.counters["objects"] = static_cast<double>(game.world().objectCount());
    state.SetLabel(draw ? "drawn in software" : "engine only");
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
