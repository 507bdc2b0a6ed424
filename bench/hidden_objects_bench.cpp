// The hidden objects played picture after picture by a quick player: a find every sixth of a
// second, so the tray's shrinks, the bursts and the celebration all run, and the next picture
// three seconds later. Goals: the engine's frame without drawing under 0.5 ms, the frame drawn by
// the software path at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "activities/puzzles/hidden_objects/hidden_objects.h"
#include "bench_kit.h"
#include "platform/engine/collider.h"
#include "testkit/testkit.h"

namespace {

using activities::hiddenObjScript;

// Every tenth frame the player presses the lowest thing still to find whose thumbnail is in the
// tray, and lets go in the following frame.
void play(testkit::Game& game, int frame) {
    auto& in = game.backend().input();
    if (in.pointerPressed) {
        in.pointerPressed = false;
        return;
    }
    auto* s = game.findComponent<hiddenObjScript>();
    if (!s || frame % 10 != 0) return;
    engine::GameObject& picture = s->AllObjects[static_cast<size_t>(s->whichImg)]->gameObject();
    for (engine::GameObject* part : picture.transform().children()) {
        auto* area = part->getComponent<engine::PolygonCollider2D>();
        if (!area || !area->enabled()) continue;
        if (std::stoi(activities::firstDigits(part->name)) > s->totalVisible) continue;
        in.pointerPressed = true;
        in.pointerPosition = game.worldToScreen(area->bounds().center());
        return;
    }
}

void run(benchmark::State& state, testkit::Game& game) {
    game.loadScreen("MermaidHiddenObject");
    int frames = 0, found = 0, pictures = 0;
    for (auto _ : state) {
        auto* s = game.findComponent<hiddenObjScript>();
        int before = s->cntHidden, img = s->whichImg;
        play(game, frames);
        game.frame();
        ++frames;
        found += s->cntHidden > before;
        pictures += s->whichImg != img;
    }
    state.counters["game_s"] = frames / 60.0;
    state.counters["found"] = found;
    state.counters["pictures"] = pictures;
    benchkit::countObjectsAndErrors(state, game);
}

void BM_HiddenObjectFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game);
}
BENCHMARK(BM_HiddenObjectFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HiddenObjectFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (!benchkit::drawEveryFrame(state, game, 2)) return;
    run(state, game);
}
BENCHMARK(BM_HiddenObjectFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
