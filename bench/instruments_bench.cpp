// The musical instruments at their busiest: a child drumming on the parts as fast as the pointer
// goes down, every part squashing and sounding, a burst flying, and every two and a half seconds
// the next instrument popping in piece by piece, round all seven.
// Goals: the engine's frame without drawing under 0.5 ms, the frame drawn by the software path
// at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "activities/creative/instruments/instruments.h"
#include "bench_kit.h"
#include "platform/engine/collider.h"
#include "testkit/testkit.h"

namespace {

using activities::instrumentScript;

// One frame of a child pressing every other frame: on the next button every 150 frames, else on
// the parts in turn.
void play(testkit::Game& game, int frame) {
    auto& in = game.backend().input();
    instrumentScript* manager = game.findComponent<instrumentScript>();
    const bool press = !in.pointerPressed && manager && manager->cloned;
    in.pointerPressed = press;
    if (press) {
        engine::Vec2 at{0, -5.05f};
        const auto parts = manager->cloned->getComponentsInChildren<engine::Collider2D>();
        if (frame % 150 != 0 && !parts.empty())
            at = parts[static_cast<size_t>(frame / 2) % parts.size()]->bounds().center();
        in.pointerPosition = game.worldToScreen(at);
    }
    game.frame();
}

// The same play with or without every frame drawn by the software path.
void frames(benchmark::State& state, bool drawn) {
    testkit::Game game;
    if (drawn && !benchkit::drawEveryFrame(state, game, 2)) return;
    game.loadScreen("MusicalInstrument");
    int frame = 0;
    for (auto _ : state) play(game, frame++);
    state.counters["game_s"] = frame / 60.0;
    state.counters["sounds"] = static_cast<double>(game.soundsPlayed().size());
    benchkit::countObjectsAndErrors(state, game);
}

void BM_MusicalInstrumentFrame(benchmark::State& state) {
    frames(state, false);
}
BENCHMARK(BM_MusicalInstrumentFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_MusicalInstrumentFrameRendered(benchmark::State& state) {
    frames(state, true);
}
BENCHMARK(BM_MusicalInstrumentFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
