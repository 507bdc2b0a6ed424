// The fish tank played without pause: eighteen fish on their belts, and the fish of each shadow
// taken as soon as it swims into view, carried down for a third of a second and dropped on its
// shadow (bubbles, stars and the mermaid), through the celebration and the fresh tank, over and
// over; the drawn frames from the last shadow on. Goals: the engine's frame without drawing under
// 0.5 ms, the frame drawn by the software path at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "activities/toys/fish_tank/fish_tank.h"
#include "bench_kit.h"
#include "testkit/testkit.h"

namespace {

using activities::MermaidTankCS;
using activities::ShadowMatchFish;
using engine::Vec2;

constexpr int kCarryFrames = 20;

// Finds the shadow's fish in view, presses it and carries it in a straight line to the shadow.
class Child {
public:
    void play(testkit::Game& game) {
        auto& in = game.backend().input();
        if (carried_ > kCarryFrames) {
            in.pointerPressed = false;
            carried_ = 0;
            return;
        }
        if (carried_ == 0 && !findFish()) return;
        float t = static_cast<float>(carried_) / kCarryFrames;
        in.pointerPressed = true;
        in.pointerPosition = game.worldToScreen(from_ + (to_ - from_) * t);
        ++carried_;
    }

private:
    bool findFish() {
        MermaidTankCS* tank = MermaidTankCS::Instance;
        if (!tank || !tank->ShadowObject) return false;
        auto* shadow = tank->ShadowObject->getComponent<ShadowMatchFish>();
        if (shadow->ObjectType != ShadowMatchFish::kShadow) return false;
        int wanted = shadow->selectedIndex;
        for (const auto& o : tank->MovingObjects) {
            Vec2 at = o->transform().position().xy();
            if (o->getComponent<ShadowMatchFish>()->selectedIndex == wanted &&
                std::abs(at.x) < 2.4f) {
                from_ = at;
                to_ = tank->ShadowObject->transform().position().xy();
                return true;
            }
        }
        return false;
    }

    int carried_ = 0;
    Vec2 from_, to_;
};

// The fish of seventeen shadows matched, undrawn: the frames timed then hold the last match,
// the celebration over the swimming fish, the reload and the fresh tank.
void playToLastShadow(testkit::Game& game, Child& child) {
    while (MermaidTankCS::Instance->Spawnindex < 18) {
        child.play(game);
        game.frame();
    }
}

void playTank(benchmark::State& state, testkit::Game& game, Child& child) {
    int frames = 0;
    for (auto _ : state) {
        child.play(game);
        game.frame();
        ++frames;
    }
    int tanks = 0;
    for (const auto& l : game.log()) tanks += l.text == "screen MermaidTankView";
    state.counters["game_s"] = frames / 60.0;
    state.counters["tanks"] = tanks;
    state.counters["shadow"] = MermaidTankCS::Instance->Spawnindex;
    benchkit::countObjectsAndErrors(state, game);
}

void BM_FishTankFrame(benchmark::State& state) {
    testkit::Game game;
    game.loadScreen("MermaidTankView");
    Child child;
    playTank(state, game, child);
}
BENCHMARK(BM_FishTankFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_FishTankFrameDrawn(benchmark::State& state) {
    testkit::Game game;
    game.loadScreen("MermaidTankView");
    Child child;
    playToLastShadow(game, child);
    if (!benchkit::drawEveryFrame(state, game, 2)) return;
    playTank(state, game, child);
}
BENCHMARK(BM_FishTankFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
