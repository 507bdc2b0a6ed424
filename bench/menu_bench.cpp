// The activity menu's frame with its nineteen wobbling buttons and the drifting decoration:
// under 0.5 ms of engine time, and under 8 ms drawn at 1080 × 1920 by the software renderer, on
// 1, 2, 4 and 8 threads. Its bands cost alike (the backdrop is one exact copy over the whole
// screen, cut by bands like the rest), so the frame shrinks with the threads as far as the
// machine gives them cores; on a loaded machine the workers get theirs late.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_kit.h"
#include "platform/painter/canvas.h"
#include "platform/painter/soft_painter.h"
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

// Draws only what changed since the last frame, as the window does.
class ChangesOnly : public headless::OffscreenRenderer {
public:
    explicit ChangesOnly(engine::Vec2 size)
        : size_(size),
          image_(static_cast<int>(size.x), static_cast<int>(size.y)),
          painter_(&image_),
          canvas_(painter_) {}
    void render(const engine::DrawList& frame) override {
        for (const painter::Rect& r : canvas_.drawChanges(frame, size_))
            pixels_ += static_cast<long long>(r.w) * r.h;
        ++frames_;
    }
    bool writePng(const std::string&) override { return false; }
    /// Pixels redrawn a frame, on average, since the last call.
    double redrawnPerFrame() {
        double n = frames_ ? static_cast<double>(pixels_) / static_cast<double>(frames_) : 0;
        pixels_ = frames_ = 0;
        return n;
    }

private:
    engine::Vec2 size_;
    painter::Image image_;
    painter::SoftPainter painter_;
    painter::Canvas canvas_;
    long long pixels_ = 0, frames_ = 0;
};

// The menu left alone in the desktop's window (540 × 960), each frame drawn as the window draws
// it: only what its animation changed. The CPU time a frame, times 60, is the share of one core
// the idle menu costs before presenting (goal with the window's own cost: under half of a bare
// window's 60 presents a second).
void BM_MenuIdleWindow(benchmark::State& state) {
    testkit::GameOptions options;
    options.screen = {540, 960};
    testkit::Game game(options);
    auto renderer = std::make_unique<ChangesOnly>(options.screen);
    ChangesOnly* changes = renderer.get();
    game.backend().setRenderer(std::move(renderer));
    game.backend().setRenderEveryFrame(true);
    game.loadScreen("LevelScreen");
    game.advance(4);  // past the opening glide
    changes->redrawnPerFrame();
    for (auto _ : state) game.frame();
    state.counters["redrawn_px"] = changes->redrawnPerFrame();
    // Seconds a frame, times 60: the share of a core.
    state.counters["core_share_at_60fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MenuIdleWindow)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
