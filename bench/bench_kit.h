// What the frame benchmarks share: the game drawn by the software path, as a phone would draw
// it, and the counters every screen's benchmark reports beside its timings.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "platform/painter/surface_renderer.h"
#include "testkit/testkit.h"

namespace benchkit {

/// Gives `game` the software path at its screen size, drawing on `threads` threads (0: one a
/// core, up to eight); false, with the benchmark skipped, when there is none. Frames are drawn
/// when the game asks (a shot) until `setRenderEveryFrame` says otherwise.
inline bool drawInSoftware(benchmark::State& state, testkit::Game& game, int threads) {
    std::string error;
    auto renderer =
        painter::SurfaceRenderer::create(game.backend().screenSize(), &error, {}, threads);
    if (!renderer) {
        state.SkipWithError(("no software renderer: " + error).c_str());
        return false;
    }
    game.backend().setRenderer(std::move(renderer));
    return true;
}

/// `drawInSoftware`, every frame drawn from now on.
inline bool drawEveryFrame(benchmark::State& state, testkit::Game& game, int threads) {
    if (!drawInSoftware(state, game, threads)) return false;
    game.backend().setRenderEveryFrame(true);
    return true;
}

/// The live objects and the error lines at the end of the run: a benchmark whose screen leaks
/// objects or fails is not measuring the screen.
inline void countObjectsAndErrors(benchmark::State& state, testkit::Game& game) {
    state.counters["objects"] = static_cast<double>(game.world().objectCount());
    state.counters["errors"] = static_cast<double>(game.errorCount());
}

}  // namespace benchkit
