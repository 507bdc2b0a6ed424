// The dress-up's busiest moment, held: a child drumming on the five buttons in turn, a tap every
// tenth of a second, so a sparkle is always playing at two or three slots while the pictures
// change. Goals: the engine's frame without drawing under 0.5 ms, the frame drawn by the
// software path at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "activities/creative/dressup/dressup.h"
#include "bench_kit.h"
#include "platform/engine/ui.h"
#include "testkit/testkit.h"

namespace {

const char* const kButtons[] = {"CrownBtn", "AccessoriesBtn", "TopBtn", "WandBtn", "BottomBtn"};

// Presses a button every sixth frame, next button each time, and lets go in the frame after.
void play(testkit::Game& game, int frame) {
    auto& in = game.backend().input();
    if (in.pointerPressed) {
        in.pointerPressed = false;
        return;
    }
    if (frame % 6 != 0) return;
    engine::GameObject* button = game.find(kButtons[(frame / 6) % 5]);
    if (!button) return;
    engine::Vec2 c = button->getComponent<engine::RectTransform>()->rect().center();
    engine::Vec2 screen = game.backend().screenSize();
    in.pointerPressed = true;
    in.pointerPosition = {c.x * screen.x / 1080.f, screen.y - c.y * screen.y / 1920.f};
}

void run(benchmark::State& state, testkit::Game& game) {
    game.loadScreen("MermaidDressup");
    int frames = 0;
    for (auto _ : state) {
        play(game, frames);
        game.frame();
        ++frames;
    }
    state.counters["game_s"] = frames / 60.0;
    benchkit::countObjectsAndErrors(state, game);
}

void BM_MermaidDressupFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game);
}
BENCHMARK(BM_MermaidDressupFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_MermaidDressupFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (!benchkit::drawEveryFrame(state, game, 2)) return;
    run(state, game);
}
BENCHMARK(BM_MermaidDressupFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
