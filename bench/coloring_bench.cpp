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

// The finger's next place: it turns by up to 0.3 radians (`turn` 0 to 1) and back at the edges
// of the page.
void wander(Vec2& p, float& heading, float turn) {
    heading += (turn - 0.5f) * 0.6f;
    Vec2 step{std::cos(heading), std::sin(heading)};
    if (std::abs(p.x + step.x * 0.06f) > 1.9f) step.x = -step.x;
    if (std::abs(p.y - 2.25f + step.y * 0.06f) > 2.3f) step.y = -step.y;
    heading = std::atan2(step.y, step.x);
    p = p + step * 0.06f;
}

// Strokes wander over the paper (3.8 × 4.6 units around (0, 2.25)) at 0.06 units a frame.
void scribble(testkit::Game& game, size_t points) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0, 1);
    auto& colours = game.findComponent<activities::mermaidColoringScript>()->colorList;
    auto* book = game.findComponent<activities::mermaidColoringScript>();
    int stroke = 0;
    // Counted as they come: asking the world for every line each frame made a dense page's
    // set-up take minutes.
    size_t finished = strokePoints(game.world());
    auto drawn = [&] {
        engine::LineRenderer* line = book->currentLineRenderer.get();
        return finished + (line ? line->points.size() : 0);
    };
    while (drawn() < points) {
        book->paint(stroke++ % static_cast<int>(colours.size()));
        Vec2 p{unit(rng) * 3.8f - 1.9f, unit(rng) * 4.6f - 0.05f};
        float heading = unit(rng) * 6.2832f;
        game.press(p);
        int frames = 150 + static_cast<int>(unit(rng) * 250);
        for (int i = 0; i < frames && drawn() < points; ++i) {
            wander(p, heading, unit(rng));
            game.moveTo(p);
        }
        finished = drawn();
        game.release();
    }
}

struct Book {
    testkit::Game game;
    painter::SurfaceRenderer* renderer = nullptr;
    size_t stateBytes = 0, frameBytes = 0, points = 0;

    explicit Book(bool render, size_t wanted = kStrokePoints, int threads = 0, bool layers = true) {
        if (render) {
            auto r =
                painter::SurfaceRenderer::create(game.backend().screenSize(), nullptr, {}, threads);
            r->setLayers(layers);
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

// Drawn with the finished strokes kept on a layer (layer_cache.h) or every stroke drawn every
// frame: the second shows what the line drawing itself costs, hard edges against smooth.
std::string labelOf(bool layers, bool smooth) {
    return std::string(layers ? "strokes kept" : "every stroke drawn") +
           (smooth ? ", smooth edges" : ", hard edges");
}

void BM_ColoringSoftwareFrame(benchmark::State& state) {
    bool smooth = state.range(0) != 0, layers = state.range(1) != 0;
    Book book(true, kStrokePoints, 0, layers);
    if (!book.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    book.renderer->painter().setSmoothLines(smooth);
    state.SetLabel(labelOf(layers, smooth));
    for (auto _ : state) book.game.frame();
    state.counters["points"] = static_cast<double>(book.points);
    state.counters["bytes_per_point"] = static_cast<double>(book.frameBytes) / book.points;
    std::printf(
        "coloring: with the frame drawn, %.1f bytes a stroke point (strokes, the draw "
        "list, the layer's copy of them and the renderer's scratch)\n",
        static_cast<double>(book.frameBytes) / book.points);
}
BENCHMARK(BM_ColoringSoftwareFrame)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A page four times as scribbled over (200,000 points), drawn on `threads` threads (0: one per
// core, up to eight), its strokes' edges antialiased or hard, the finished strokes kept or all
// drawn: under 16 ms at 1080 × 1920, and the smooth edges at most 10 % dearer than the hard ones.
void BM_ColoringDenseFrame(benchmark::State& state) {
    bool smooth = state.range(1) != 0, layers = state.range(2) != 0;
    Book book(true, 200000, static_cast<int>(state.range(0)), layers);
    book.renderer->painter().setSmoothLines(smooth);
    for (auto _ : state) book.game.frame();
    state.counters["points"] = static_cast<double>(book.points);
    state.SetLabel(std::string(state.range(0) == 0 ? "one thread per core, " : "one thread, ") +
                   labelOf(layers, smooth));
}
BENCHMARK(BM_ColoringDenseFrame)
    ->ArgsProduct({{1, 0}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// The frame a child drawing on that page makes: the finger moves on and the stroke under it
// grows by a point; every 300 frames it lifts and starts another stroke.
void BM_ColoringGrowingStroke(benchmark::State& state) {
    bool smooth = state.range(1) != 0, layers = state.range(2) != 0;
    Book book(true, 200000, static_cast<int>(state.range(0)), layers);
    book.renderer->painter().setSmoothLines(smooth);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    Vec2 p{0, 2.25f};
    float heading = 0;
    int frame = 0;
    book.game.press(p);
    for (auto _ : state) {
        if (++frame % 300 == 0) {
            book.game.release();
            p = {unit(rng) * 3.8f - 1.9f, unit(rng) * 4.6f - 0.05f};
            book.game.press(p);
            continue;
        }
        wander(p, heading, unit(rng));
        book.game.moveTo(p);
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "one thread per core, " : "one thread, ") +
                   labelOf(layers, smooth));
}
BENCHMARK(BM_ColoringGrowingStroke)
    ->Args({1, 1, 1})
    ->Args({1, 0, 1})
    ->Args({0, 1, 1})
    ->Args({1, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
