// The vehicles toy with all six on the move: after the opening parade the player taps every
// parked vehicle as soon as it is in place, so the frames timed are full of vehicles driving
// off, replacements driving in and their sounds. Goals: the engine's frame without drawing under
// 0.5 ms, the frame drawn by the software path at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include "activities/toys/vehicles/vehicles.h"
#include "bench_kit.h"
#include "platform/engine/collider.h"
#include "testkit/testkit.h"

namespace {

using activities::VehicleManager;
using activities::VehicleObjCS;

// Presses the first vehicle that stands on its place and still takes taps, and lets go in the
// next frame.
void play(testkit::Game& game) {
    auto& in = game.backend().input();
    if (in.pointerPressed) {
        in.pointerPressed = false;
        return;
    }
    VehicleObjCS* parked = nullptr;
    game.world().forEachObject([&](engine::GameObject& o) {
        auto* v = o.getComponent<VehicleObjCS>();
        if (parked || !v || o.destroyed() || !o.getComponent<engine::BoxCollider2D>()->enabled())
            return;
        if ((o.transform().position().xy() - v->comeInsidePostion).length() < 1e-4f) parked = v;
    });
    if (!parked) return;
    in.pointerPressed = true;
    in.pointerPosition = game.worldToScreen(parked->comeInsidePostion);
}

void playOn(benchmark::State& state, testkit::Game& game) {
    const int before = VehicleManager::instance->countRoad + VehicleManager::instance->countAir +
                       VehicleManager::instance->countWater;
    int frames = 0;
    for (auto _ : state) {
        play(game);
        game.frame();
        ++frames;
    }
    const VehicleManager& m = *VehicleManager::instance;
    state.counters["game_s"] = frames / 60.0;
    state.counters["replaced"] = m.countRoad + m.countAir + m.countWater - before;
    benchkit::countObjectsAndErrors(state, game);
}

void BM_VehiclePlayFrame(benchmark::State& state) {
    testkit::Game game;
    game.loadScreen("VehiclePlay");
    game.advance(12);
    playOn(state, game);
}
BENCHMARK(BM_VehiclePlayFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_VehiclePlayFrameDrawn(benchmark::State& state) {
    testkit::Game game;
    game.loadScreen("VehiclePlay");
    game.advance(12);
    if (!benchkit::drawEveryFrame(state, game, 2)) return;
    playOn(state, game);
}
BENCHMARK(BM_VehiclePlayFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
