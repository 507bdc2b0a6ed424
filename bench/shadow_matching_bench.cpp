// The shadow matching's screen played through its levels: the shadows swim in, and every fish is
// carried to its shadow over a third of a second and dropped there, bubbles and all, over and
// over. Goals: the engine's frame without drawing under 0.5 ms, the frame drawn by the software
// path at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include "activities/puzzles/shadow_matching/shadow_matching.h"
#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

using activities::ShadowMatchFish;
using activities::ShadowPuzzleManager;
using engine::Vec2;

constexpr int kCarryFrames = 20;

ShadowMatchFish* fishInPlay(engine::World& world) {
    ShadowMatchFish* found = nullptr;
    world.forEachObject([&](engine::GameObject& o) {
        auto* f = o.getComponent<ShadowMatchFish>();
        if (f && !o.destroyed() && f->ObjectType == ShadowMatchFish::kDraggable) found = f;
    });
    return found;
}

// A quick player: takes the fish as soon as it has landed, carries it in a straight line to its
// shadow and lets go there.
class Player {
public:
    void play(testkit::Game& game) {
        auto& in = game.backend().input();
        ShadowPuzzleManager* m = ShadowPuzzleManager::Instance;
        ShadowMatchFish* fish = m ? fishInPlay(game.world()) : nullptr;
        if (step_ > kCarryFrames) {
            in.pointerPressed = false;
            step_ = 0;
            return;
        }
        if (step_ == 0) {
            if (!fish || fish->isTouchDisabled) return;
            target_ = {};
            for (const auto& s : m->FishShadow) {
                auto* shadow = s->getComponent<ShadowMatchFish>();
                if (shadow->selectedIndex == fish->selectedIndex)
                    target_ = s->transform().position().xy();
            }
        }
        float t = static_cast<float>(step_) / kCarryFrames;
        in.pointerPressed = true;
        in.pointerPosition = game.worldToScreen(target_ * t);
        ++step_;
    }

private:
    int step_ = 0;
    Vec2 target_;
};

void run(benchmark::State& state, testkit::Game& game) {
    game.loadScreen("ShadowMatching");
    Player player;
    int frames = 0;
    for (auto _ : state) {
        player.play(game);
        game.frame();
        ++frames;
    }
    int matches = 0;
    for (const auto& l : game.log()) matches += l.text.rfind("FishIndex", 0) == 0;
    state.counters["game_s"] = frames / 60.0;
    state.counters["fish"] = matches;
    benchkit::countObjectsAndErrors(state, game);
}

void BM_ShadowMatchingFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game);
}
BENCHMARK(BM_ShadowMatchingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ShadowMatchingFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (!benchkit::drawEveryFrame(state, game, 2)) return;
    run(state, game);
}
BENCHMARK(BM_ShadowMatchingFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
