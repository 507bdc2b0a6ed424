// The animal match played round after round by a quick player: the fly-in, the taps that turn
// the figure into the target, the celebration and the reload. The busiest frames are those of
// the celebration (confetti and a burst over the whole figure), timed on their own as well.
// Goals: the engine's frame without drawing under 0.5 ms, the drawn frame at 1080 × 1920 on two
// threads under 8 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "activities/puzzles/animal_match/animal_match.h"
#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

using activities::AnimalMatchScript;

// Whenever the figure takes taps, taps the first part that does not show the target yet, and
// lets go in the following frame.
void play(testkit::Game& game) {
    auto& in = game.backend().input();
    if (in.pointerPressed) {
        in.pointerPressed = false;
        return;
    }
    AnimalMatchScript* m = game.findComponent<AnimalMatchScript>();
    if (!m || m->isTouchDisable) return;
    for (int i = 0; i < 3; ++i) {
        if (m->cnt[static_cast<size_t>(i)] == m->btnImgNo) continue;
        in.pointerPressed = true;
        in.pointerPosition = game.worldToScreen(m->PosOriginal[static_cast<size_t>(i)].xy());
        return;
    }
}

bool celebrating(testkit::Game& game) {
    AnimalMatchScript* m = game.findComponent<AnimalMatchScript>();
    return m && m->isInvoking("ReloadScene");
}

void report(benchmark::State& state, testkit::Game& game, int frames, int rounds) {
    state.counters["game_s"] = frames / 60.0;
    state.counters["rounds"] = rounds;
    benchkit::countObjectsAndErrors(state, game);
}

void rounds(benchmark::State& state, testkit::Game& game) {
    game.loadScreen("AnimalMatching");
    int frames = 0, rounds = 0;
    bool was = false;
    for (auto _ : state) {
        play(game);
        game.frame();
        ++frames;
        bool now = celebrating(game);
        rounds += now && !was;
        was = now;
    }
    report(state, game, frames, rounds);
}

// Only the frames of the celebrations are timed; the rest of each round runs untimed.
void celebrations(benchmark::State& state, testkit::Game& game) {
    game.loadScreen("AnimalMatching");
    int frames = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (!celebrating(game)) {
            play(game);
            game.frame();
        }
        state.ResumeTiming();
        game.frame();
        ++frames;
        if (!celebrating(game)) ++rounds;
    }
    report(state, game, frames, rounds);
}

void BM_AnimalMatchingFrame(benchmark::State& state) {
    testkit::Game game;
    rounds(state, game);
}
BENCHMARK(BM_AnimalMatchingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_AnimalMatchingCelebrationFrame(benchmark::State& state) {
    testkit::Game game;
    celebrations(state, game);
}
BENCHMARK(BM_AnimalMatchingCelebrationFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_AnimalMatchingFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (benchkit::drawEveryFrame(state, game, 2)) rounds(state, game);
}
BENCHMARK(BM_AnimalMatchingFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_AnimalMatchingCelebrationRendered(benchmark::State& state) {
    testkit::Game game;
    if (benchkit::drawEveryFrame(state, game, 2)) celebrations(state, game);
}
BENCHMARK(BM_AnimalMatchingCelebrationRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
