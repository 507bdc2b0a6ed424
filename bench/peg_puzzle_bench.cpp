// The peg puzzle's screen played board after board: a piece carried across the board every
// few frames, its hop into the hole, the bursts, the refill, the celebration and the reload.
// Goals: the engine's frame without drawing under 0.5 ms, the frame drawn by the software path
// at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include "activities/puzzles/peg_puzzle/peg_puzzle.h"
#include "bench_kit.h"
#include "shell/data_manager.h"
#include "testkit/testkit.h"

namespace {

using activities::pegPuzzleScript;
using engine::GameObject;
using engine::Vec2;

// A quick player: it picks up the lowest piece in the tray, carries it to its hole in twelve
// frames and lets go, then takes the next one.
struct Player {
    engine::Ref<GameObject> held;
    Vec2 from, to;
    int step = 0;

    void play(testkit::Game& game) {
        auto& in = game.backend().input();
        auto* m = game.world().findInScreen<pegPuzzleScript>("PuzzleManager");
        if (held && m) {
            if (++step <= 12) {
                Vec2 p = from + (to - from) * (step / 12.f);
                in.pointerPosition = game.worldToScreen(p);
            } else {
                in.pointerPressed = false;
                held = nullptr;
            }
            return;
        }
        held = nullptr;
        if (!m || !m->cloned || !shell::DataManager::instance->TouchedEnabled) return;
        int total = m->totalObjNo[static_cast<size_t>(m->whichImg)];
        for (int i = 0; i < total; ++i) {
            GameObject& piece = m->bottomObjs[static_cast<size_t>(i)]->gameObject();
            if (!piece.getComponent<engine::PolygonCollider2D>() ||
                piece.transform().position().x == -8.35f || piece.transform().localScale.x < 0.3f)
                continue;
            auto* sr = piece.getComponent<engine::SpriteRenderer>();
            GameObject* hole = m->cloned->findChild(activities::pegSpriteName(sr->sprite));
            if (!hole) continue;
            held = &piece;
            from = piece.transform().position().xy();
            to = hole->transform().position().xy();
            step = 0;
            in.pointerPressed = true;
            in.pointerPosition = game.worldToScreen(from);
            return;
        }
    }
};

void run(benchmark::State& state, testkit::Game& game) {
    game.loadScreen("PegPuzzle");
    Player player;
    int frames = 0;
    for (auto _ : state) {
        player.play(game);
        game.frame();
        ++frames;
    }
    auto* data = shell::DataManager::instance;
    state.counters["game_s"] = frames / 60.0;
    state.counters["board"] = data ? data->whichPegPuzzle : -1;
    benchkit::countObjectsAndErrors(state, game);
}

bool celebrating(testkit::Game& game) {
    return game.world().findInScreen("FullScreenParticle") != nullptr;
}

// The busiest moment alone: the last piece's hop and burst under the falling confetti, until
// the board reloads; the play up to it is not timed.
void runCelebration(benchmark::State& state, testkit::Game& game) {
    game.loadScreen("PegPuzzle");
    Player player;
    for (auto _ : state) {
        if (!celebrating(game)) {
            state.PauseTiming();
            while (!celebrating(game)) {
                player.play(game);
                game.frame();
            }
            state.ResumeTiming();
        }
        game.frame();
    }
    state.counters["errors"] = static_cast<double>(game.errorCount());
}

void BM_PegPuzzleFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game);
}
BENCHMARK(BM_PegPuzzleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PegPuzzleFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (benchkit::drawEveryFrame(state, game, 2)) run(state, game);
}
BENCHMARK(BM_PegPuzzleFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_PegPuzzleCelebration(benchmark::State& state) {
    testkit::Game game;
    runCelebration(state, game);
}
BENCHMARK(BM_PegPuzzleCelebration)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PegPuzzleCelebrationRendered(benchmark::State& state) {
    testkit::Game game;
    if (benchkit::drawEveryFrame(state, game, 2)) runCelebration(state, game);
}
BENCHMARK(BM_PegPuzzleCelebrationRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
