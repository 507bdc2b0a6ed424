// The colouring book with a page scribbled over by 50,000 stroke points, drawn the way a child
// draws: strokes of a few hundred frames each, the finger moving a few pixels a frame. Measured:
// the engine's frame without drawing (under 0.5 ms), the whole frame drawn by the software path
// at 1080 × 1920 (under 8 ms), and the heap that the strokes take per point (about 64 bytes).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "activities/creative/coloring/coloring.h"
#include "platform/painter/surface_renderer.h"
#include "testkit/testkit.h"

namespace {

using engine::Vec2;

constexpr size_t kStrokePoints = 50000;

size_t heapInUse() {
    return mallinfo2().uordblks;
}

size_t strokePoints(engine::World& world) {
    size_t n = 0;
    for (auto* line : world.findObjectsOfType<engine::LineRenderer>()) n += line->points.size();
    return n;
}

// Strokes wander over the page (4.6 × 5.6 units around (0, 1.8)) at 0.06 units a frame.
void scribble(testkit::Game& game, size_t points) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0, 1);
    auto& colours = game.findComponent<activities::mermaidColoringScript>()->colorList;
    auto* book = game.findComponent<activities::mermaidColoringScript>();
    int stroke = 0;
    while (strokePoints(game.world()) < points) {
        book->paint(stroke++ % static_cast<int>(colours.size()));
        Vec2 p{unit(rng) * 4.6f - 2.3f, unit(rng) * 5.6f - 1.0f};
        float heading = unit(rng) * 6.2832f;
        game.press(p);
        int frames = 150 + static_cast<int>(unit(rng) * 250);
        for (int i = 0; i < frames && strokePoints(game.world()) < points; ++i) {
            heading += (unit(rng) - 0.5f) * 0.6f;
            Vec2 step{std::cos(heading), std::sin(heading)};
            // The finger turns back at the edges of the page.
            if (std::abs(p.x + step.x * 0.06f) > 2.3f) step.x = -step.x;
            if (std::abs(p.y - 1.8f + step.y * 0.06f) > 2.8f) step.y = -step.y;
            heading = std::atan2(step.y, step.x);
            p = p + step * 0.06f;
            game.moveTo(p);
        }
        game.release();
    }
}

struct Book {
    testkit::Game game;
    painter::SurfaceRenderer* renderer = nullptr;
    size_t stateBytes = 0, frameBytes = 0, points = 0;

    explicit Book(bool render, size_t wanted = kStrokePoints, int threads = 0) {
        if (render) {
            auto r =
                painter::SurfaceRenderer::create(game.backend().screenSize(), nullptr, {}, threads);
            renderer = r.get();
            game.backend().setRenderer(std::move(r));
        }
        game.loadScreen("ColoringMermaid");
        game.backend().setRenderEveryFrame(render);
        game.frames(2);  // textures are made in the first drawn frames
        size_t before = heapInUse();
        // Drawn without rendering, so the draw list and the renderer's scratch come after.
        game.backend().setRenderEveryFrame(false);
        scribble(game, wanted);
        points = strokePoints(game.world());
        stateBytes = heapInUse() - before;
        if (render) {
            game.backend().setRenderEveryFrame(true);
            game.frames(2);
            frameBytes = heapInUse() - before;
        }
    }
};

void BM_ColoringEngineFrame(benchmark::State& state) {
    Book book(false);
    for (auto _ : state) book.game.frame();
    state.counters["points"] = static_cast<double>(book.points);
    state.counters["bytes_per_point"] = static_cast<double>(book.stateBytes) / book.points;
    std::printf("coloring: %zu stroke points hold %.1f bytes each (strokes and their objects)\n",
                book.points, static_cast<double>(book.stateBytes) / book.points);
}
BENCHMARK(BM_ColoringEngineFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ColoringSoftwareFrame(benchmark::State& state) {
    Book book(true);
    if (!book.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    bool smooth = state.range(0) != 0;
    book.renderer->painter().setSmoothLines(smooth);
    state.SetLabel(smooth ? "smooth edges" : "hard edges");
    for (auto _ : state) book.game.frame();
    state.counters["points"] = static_cast<double>(book.points);
    state.counters["bytes_per_point"] = static_cast<double>(book.frameBytes) / book.points;
    std::printf(
        "coloring: with the frame drawn, %.1f bytes a stroke point (strokes, the draw "
        "list and the renderer's scratch)\n",
        static_cast<double>(book.frameBytes) / book.points);
}
BENCHMARK(BM_ColoringSoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A page four times as scribbled over (200,000 points), drawn on `threads` threads (0: one per
// core, up to eight), its strokes' edges antialiased or hard: under 16 ms at 1080 × 1920, and the
// smooth edges at most 10 % dearer than the hard ones.
void BM_ColoringDenseFrame(benchmark::State& state) {
    Book book(true, 200000, static_cast<int>(state.range(0)));
    bool smooth = state.range(1) != 0;
    book.renderer->painter().setSmoothLines(smooth);
    for (auto _ : state) book.game.frame();
    state.counters["points"] = static_cast<double>(book.points);
    state.SetLabel(std::string(state.range(0) == 0 ? "one thread per core" : "one thread") +
                   (smooth ? ", smooth edges" : ", hard edges"));
}
BENCHMARK(BM_ColoringDenseFrame)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
