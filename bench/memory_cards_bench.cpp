// The memory cards' screen played through its levels: the show, the deal, four pairs, the
// celebration and the next deal, over and over. Goals: the engine's frame without drawing under
// 0.5 ms, the frame drawn by the software path at 1080 × 1920 under 8 ms.
#include <benchmark/benchmark.h>

#include "activities/puzzles/memory_cards/memory_cards.h"
#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

using activities::CardCS;
using activities::CardManager;

// A quick player: whenever the table takes taps it opens the next card on the table, or the
// twin of the open one, and lets go in the following frame.
void play(testkit::Game& game) {
    auto& in = game.backend().input();
    if (in.pointerPressed) {
        in.pointerPressed = false;
        return;
    }
    CardManager* m = CardManager::Instance;
    if (!m || !m->EnableTouch) return;
    auto pictureOf = [](engine::GameObject& card) {
        return card.getComponent<CardCS>()->sRObject->sprite;
    };
    engine::GameObject* next = nullptr;
    for (const auto& ref : m->cardGObj) {
        engine::GameObject& card = *ref;
        bool onTable =
            card.transform().localScale.x > 0.5f && !card.getComponent<CardCS>()->flipped;
        if (!onTable) continue;
        if (!m->Selected1 || pictureOf(card) == pictureOf(*m->Selected1)) {
            next = &card;
            break;
        }
    }
    if (!next) return;
    in.pointerPressed = true;
    in.pointerPosition = game.worldToScreen(next->transform().position().xy());
}

void run(benchmark::State& state, testkit::Game& game) {
    game.loadScreen("CardMatch");
    int frames = 0, pairs = 0, count = 0;
    for (auto _ : state) {
        play(game);
        game.frame();
        ++frames;
        int now = CardManager::Instance ? CardManager::Instance->count : 0;
        pairs += now > count;
        count = now;
    }
    state.counters["game_s"] = frames / 60.0;
    state.counters["pairs"] = pairs;
    benchkit::countObjectsAndErrors(state, game);
}

void BM_CardMatchFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game);
}
BENCHMARK(BM_CardMatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_CardMatchFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (!benchkit::drawEveryFrame(state, game, 0)) return;
    run(state, game);
}
BENCHMARK(BM_CardMatchFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
