// The jigsaw's screen played through its twelve-piece puzzles: every piece picked from the tray
// and dragged across the board to its slot, the celebration, the next picture's deal, over and
// over; the drawn frame from the last piece of a picture on, its busiest moment. Goals: the
// engine's frame without drawing under 0.5 ms, the frame drawn by the software path at 1080 × 1920
// under 8 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "activities/puzzles/jigsaw/jigsaw.h"
#include "bench_kit.h"
#include "shell/data_manager.h"
#include "testkit/testkit.h"

namespace {

using activities::JigSawManager;
using activities::JigsawPartsCS;
using activities::JigSawPuzzleSize;
using engine::Vec2;

// A steady player: takes the first piece waiting in the tray and drags it to its slot in a
// third of a second, then lets go.
struct Player {
    Vec2 from, to;
    int step = -1;
    static constexpr int kSteps = 20;

    void play(testkit::Game& game) {
        auto& in = game.backend().input();
        if (step >= 0) {
            ++step;
            Vec2 at = from + (to - from) * (static_cast<float>(step) / kSteps);
            in.pointerPosition = game.worldToScreen(at);
            if (step > kSteps) {
                in.pointerPressed = false;
                step = -1;
            }
            return;
        }
        JigSawManager* m = JigSawManager::Instance;
        if (!m || !m->SelectedJigsawSizePregab || !shell::DataManager::instance->TouchedEnabled)
            return;
        auto* puzzle = m->SelectedJigsawSizePregab->getComponent<JigSawPuzzleSize>();
        for (const auto& ref : puzzle->JigsawParts) {
            engine::GameObject& piece = *ref;
            auto* part = piece.getComponent<JigsawPartsCS>();
            if (part->isTouchDisabled || piece.transform().localScale.x <= 0) continue;
            if (!piece.getComponent<engine::PolygonCollider2D>()->enabled()) continue;
            const auto& slot = puzzle->JigsawHintParts[static_cast<size_t>(part->LocalTag - 1)];
            from = piece.transform().position().xy();
            to = slot->transform().position().xy();
            in.pointerPressed = true;
            in.pointerPosition = game.worldToScreen(from);
            step = 0;
            return;
        }
    }
};

int countLines(testkit::Game& game, const std::string& prefix) {
    int n = 0;
    for (const auto& l : game.log()) n += l.text.rfind(prefix, 0) == 0;
    return n;
}

/// Plays the twelve-piece puzzle up to `placed` pieces before the timing starts.
void run(benchmark::State& state, testkit::Game& game, int placed = 0) {
    game.loadScreen("JigsawPuzzle");
    JigSawManager::Instance->ChangeParts(3);
    Player player;
    while (countLines(game, "Touched correct") < placed) {
        player.play(game);
        game.frame();
    }
    int frames = 0;
    for (auto _ : state) {
        player.play(game);
        game.frame();
        ++frames;
    }
    state.counters["game_s"] = frames / 60.0;
    state.counters["placed"] = countLines(game, "Touched correct");
    state.counters["pictures"] = countLines(game, "next Level Jigsaw");
    benchkit::countObjectsAndErrors(state, game);
}

void BM_JigsawPuzzleFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game);
}
BENCHMARK(BM_JigsawPuzzleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_JigsawPuzzleFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (!benchkit::drawEveryFrame(state, game, 2)) return;
    // From the drag of the last piece: the picture fading in over the board, the confetti, then
    // the next picture's deal and its first pieces.
    run(state, game, 11);
}
BENCHMARK(BM_JigsawPuzzleFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
