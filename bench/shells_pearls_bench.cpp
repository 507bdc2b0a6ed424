// The shells and pearls' screen played by a quick child: shells tapped open until one shows a
// pearl, the big shell cracked as soon as it takes taps, find after find and set after set.
// Only the busy frames are timed: the big shell turning its light over the dark sea, its halves
// flying apart, the find with its bursts, the set's celebration. Goals: the engine's frame
// without drawing under 0.5 ms, the frame drawn by the software path at 1080 × 1920 on two
// threads under 8 ms.
#include <benchmark/benchmark.h>

#include "activities/toys/shells_pearls/shells_pearls.h"
#include "bench_kit.h"
#include "shell/data_manager.h"
#include "testkit/testkit.h"

namespace {

using activities::SubPearlCS;
using activities::SubShellCS;
using activities::SubShellManager;

SubPearlCS* bigShell(testkit::Game& game) {
    SubPearlCS* found = nullptr;
    game.world().forEachObject([&](engine::GameObject& o) {
        if (auto* b = o.getComponent<SubPearlCS>(); b && !o.destroyed()) found = b;
    });
    return found;
}

// Every other frame a tap: on the big shell while it cracks, else on a shell with a pearl, else
// on the next closed shell.
void play(testkit::Game& game, int& next) {
    auto& in = game.backend().input();
    if (in.pointerPressed) {
        in.pointerPressed = false;
        return;
    }
    SubShellManager* m = SubShellManager::Instance;
    if (!m || !shell::DataManager::instance->TouchedEnabled) return;
    engine::Vec2 target;
    if (m->isPearlShowing) {
        SubPearlCS* big = bigShell(game);
        if (!big || big->isAnimRunning || big->crackCount >= 7) return;
    } else {
        const int count = static_cast<int>(m->ShellsList.size());
        int pick = -1;
        for (int i = 0; i < count && pick < 0; ++i)
            if (m->ShellsList[static_cast<size_t>(i)]->getComponent<SubShellCS>()->isPearlVisiable)
                pick = i;
        for (int k = 0; k < count && pick < 0; ++k, next = (next + 1) % count)
            if (!m->ShellsList[static_cast<size_t>(next)]->getComponent<SubShellCS>()->shellOpen())
                pick = next;
        if (pick < 0) return;
        target = m->ShellsList[static_cast<size_t>(pick)]->transform().position().xy();
    }
    in.pointerPressed = true;
    in.pointerPosition = game.worldToScreen(target);
}

// The big shell or a find is on show over the dark sea, or the set's celebration is on.
bool busy(testkit::Game& game) {
    SubShellManager* m = SubShellManager::Instance;
    return m && (m->isPearlShowing || m->DarkBg->color.a > 0 ||
                 game.objectsNamed("FullScreenParticle") > 0);
}

void run(benchmark::State& state, testkit::Game& game) {
    game.loadScreen("SupShell");
    int next = 0, finds = 0, count = 0;
    long timed = 0;
    auto step = [&] {
        play(game, next);
        game.frame();
        int now = SubShellManager::Instance ? SubShellManager::Instance->objectCount : 0;
        finds += now > count;
        count = now;
    };
    for (auto _ : state) {
        if (!busy(game)) {
            state.PauseTiming();
            while (!busy(game)) step();
            state.ResumeTiming();
        }
        step();
        ++timed;
    }
    state.counters["busy_s"] = timed / 60.0;
    state.counters["finds"] = finds;
    benchkit::countObjectsAndErrors(state, game);
}

void BM_SupShellFrame(benchmark::State& state) {
    testkit::Game game;
    run(state, game);
}
BENCHMARK(BM_SupShellFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SupShellFrameRendered(benchmark::State& state) {
    testkit::Game game;
    if (!benchkit::drawEveryFrame(state, game, 2)) return;
    run(state, game);
}
BENCHMARK(BM_SupShellFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
