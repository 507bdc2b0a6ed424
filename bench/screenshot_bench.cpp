// A screenshot of the busiest menu frame at 1080 × 1920: the PNG written (encoded and stored)
// in under 15 ms, apart from the drawing of the frame itself.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/painter/png.h"
#include "platform/painter/surface_renderer.h"
#include "testkit/testkit.h"

namespace {

// The menu past its opening glide, drawn once.
struct Menu {
    testkit::Game game;
    painter::SurfaceRenderer* renderer = nullptr;
    Menu() {
        auto r = painter::SurfaceRenderer::create(game.backend().screenSize());
        renderer = r.get();
        game.backend().setRenderer(std::move(r));
        game.loadScreen("LevelScreen");
        game.advance(3);
        renderer->render(game.engine().buildFrame());
    }
};

void BM_MenuScreenshot(benchmark::State& state) {
    Menu menu;
    painter::SurfaceRenderer* r = menu.renderer;
    testkit::TempDir dir;
    std::string path = (dir.path() / "shot.png").string();
    for (auto _ : state) {
        if (!r->writePng(path)) state.SkipWithError(r->lastError().c_str());
    }
    state.counters["KiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
    state.SetLabel("1080 x 1920, written to a file");
}
BENCHMARK(BM_MenuScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame only encoded, on `threads` threads (1: the caller's alone).
void BM_MenuPngEncoded(benchmark::State& state) {
    painter::BandPool pool(static_cast<int>(state.range(0)));
    Menu menu;
    std::vector<unsigned char> bytes;
    for (auto _ : state) painter::encodePng(menu.renderer->image(), bytes, nullptr, &pool);
    state.counters["KiB"] = static_cast<double>(bytes.size()) / 1024;
    state.SetLabel("threads");
}
BENCHMARK(BM_MenuPngEncoded)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
