// The music composer at its busiest: a full row of twenty bubbles playing in a loop, the remove
// button riding on the last, and a child tapping keys, the switch and remove without a pause.
// Goals: the engine's frame without drawing under 0.5 ms, the frame drawn by the software path
// at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include "activities/creative/music_composer/music_composer.h"
#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

using activities::MusicalNotesCS;

engine::Vec2 keyAt(int k) {
    return {-2.975f + 1.19f * static_cast<float>(k), -4.58f};
}

// A busy child: a tap every other frame, on a key, on the remove button once the row is full
// (and on the next key to fill it again), and now and then on the kind switch.
void play(testkit::Game& game, int frame) {
    auto& in = game.backend().input();
    if (in.pointerPressed) {
        in.pointerPressed = false;
        return;
    }
    MusicalNotesCS* cs = game.findComponent<MusicalNotesCS>();
    if (!cs) return;
    engine::Vec2 at = keyAt(frame % 6);
    if (frame % 90 == 0)
        at = frame % 180 ? engine::Vec2{-1.35f, -2.98f} : engine::Vec2{-2.55f, -2.98f};
    else if (cs->NotesList.size() == 20 && frame % 4 == 0)
        at = cs->RemoveBtn->transform().position().xy();
    in.pointerPressed = true;
    in.pointerPosition = game.worldToScreen(at);
}

void run(benchmark::State& state, testkit::Game& game) {
    game.loadScreen("MusicalNotes");
    game.tap({1.1f, -2.98f});  // play, and leave it playing
    int frames = 0;
    size_t most = 0;
    for (auto _ : state) {
        play(game, frames);
        game.frame();
        ++frames;
        if (auto* cs = game.findComponent<MusicalNotesCS>())
            most = std::max(most, cs->NotesList.size());
    }
    state.counters["game_s"] = frames / 60.0;
    state.counters["most_notes"] = static_cast<double>(most);
    benchkit::countObjectsAndErrors(state, game);
}

void BM_MusicalNotesFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game);
}
BENCHMARK(BM_MusicalNotesFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_MusicalNotesFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (!benchkit::drawEveryFrame(state, game, 2)) return;
    run(state, game);
}
BENCHMARK(BM_MusicalNotesFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
