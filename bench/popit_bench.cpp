// The pop-it's screen played by a child who sweeps a finger across the whole toy, a row a frame:
// every toy is popped within a quarter of a second, so the frames timed are mostly the busy
// ones: the puffs, the fades of every bubble, the celebration's confetti and the reloads into
// the next design. Goals: the engine's frame without drawing under 0.5 ms, the frame drawn by
// the software path at 1080 × 1920 under 8 ms.
#include <benchmark/benchmark.h>

#include "activities/toys/popit/popit.h"
#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

using activities::PopitManager;
using engine::Vec2;

// Rows of the flower from the top down, from the middle bubble; the finger crosses each in one
// frame, from one side of the toy to the other, and steps down to the next at the side.
constexpr float kRows[] = {2.12f, 1.36f, 0.655f, 0.1f, -0.52f, -0.81f, -1.7f};
constexpr int kStrokes = 2 * static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

class Sweeper {
public:
    void play(testkit::Game& game) {
        auto& in = game.backend().input();
        PopitManager* m = game.world().findInScreen<PopitManager>("PopitManager");
        if (!m || m->isLevelComplte || m->Pop.empty()) {
            in.pointerPressed = false;
            stroke_ = 0;
            return;
        }
        if (stroke_ == kStrokes) {
            in.pointerPressed = false;
            stroke_ = 0;
            return;
        }
        Vec2 middle = m->Pop[0]->transform().position().xy();
        float side = (stroke_ + 1) / 2 % 2 ? 3.3f : -3.3f;
        in.pointerPressed = true;
        in.pointerPosition = game.worldToScreen(middle + Vec2{side, kRows[stroke_ / 2]});
        ++stroke_;
    }

private:
    int stroke_ = 0;
};

void playToys(benchmark::State& state, testkit::Game& game, Sweeper& child) {
    int frames = 0;
    for (auto _ : state) {
        child.play(game);
        game.frame();
        ++frames;
    }
    int toys = 0;
    for (const auto& l : game.log()) toys += l.text == "ALL POPPED";
    state.counters["game_s"] = frames / 60.0;
    state.counters["toys"] = toys;
    benchkit::countObjectsAndErrors(state, game);
}

void BM_PopitFrame(benchmark::State& state) {
    testkit::Game game;
    game.loadScreen("Popit");
    Sweeper child;
    playToys(state, game, child);
}
BENCHMARK(BM_PopitFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PopitFrameDrawn(benchmark::State& state) {
    testkit::Game game;
    game.loadScreen("Popit");
    if (!benchkit::drawEveryFrame(state, game, 2)) return;
    Sweeper child;
    playToys(state, game, child);
}
BENCHMARK(BM_PopitFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
