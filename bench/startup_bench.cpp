// Start to first presented frame with the assets built (goal: under 250 ms), and the Gallery
// screen's resident memory with every page drawn (goal: under 150 MB).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_kit.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/headless/headless.h"
#include "platform/painter/surface_renderer.h"
#include "screens/screens.h"
#include "testkit/testkit.h"

namespace {

// The whole start of the game as the command line does it: backend, renderer, engine, screens,
// the first screen's build and its first drawn frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        headless::HeadlessBackend backend;
        backend.setRenderer(painter::SurfaceRenderer::create(backend.screenSize()));
        backend.setRenderEveryFrame(true);
        engine::EngineConfig config;
        config.assetsDir = TIDEPOOL_TEST_ASSETS;
        config.logToStderr = false;
        engine::Engine engine(backend, config);
        screens::registerAll(engine);
        engine.loadScreenNow(screens::kFirstScreen);
        engine.step();
        benchmark::DoNotOptimize(engine.lastFrame().items.size());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GalleryAllPages(benchmark::State& state) {
    for (auto _ : state) {
        testkit::Game game;
        if (!benchkit::drawEveryFrame(state, game, 0)) return;
        game.loadScreen("Gallery");
        state.counters["rss_loaded_MB"] = testkit::residentMegabytes();
        // Every page once: each sprite is decoded and drawn.
        for (int page = 0; page < 40; ++page) {
            game.tapScreen({864, 1790});
            game.frame();
        }
        state.counters["rss_MB"] = testkit::residentMegabytes();
        state.counters["errors"] = static_cast<double>(game.errorCount());
    }
}
BENCHMARK(BM_GalleryAllPages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
