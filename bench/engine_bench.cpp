// One headless frame of a busy scene: 1,000 sprites, 300 colliders of which 20 move, 300 live
// tweens and 100 waiting routines. Goals on this machine: the frame under 1 ms, the contact pass
// under 0.2 ms, the scene's resident memory under 50 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/tween.h"
#include "testkit/testkit.h"

namespace {

using engine::GameObject;

struct Waiter : engine::Script<Waiter> {
    engine::Routine wait() {
        // The loop begins another wait whenever one ends, so the routine never finishes and stays
        // among the waiting ones.
        for (;;) co_await engine::seconds(1000);
    }
    void start() override { startRoutine(wait()); }
};

// Keeps 20 kinematic boxes sweeping through the static colliders.
struct Mover : engine::Script<Mover> {
    float phase = 0;
    void update() override {
        phase += engine().time().deltaTime();
        // Overwrites the x set by the scene, sweeping between -3 and 3. The unchanging y offsets
        // the sine, so rows are out of step while movers sharing a row keep the same x.
        transform().localPosition.x = 3 * std::sin(phase + transform().localPosition.y);
    }
};

struct Scene {
    testkit::Game game{testkit::GameOptions::bare()};

    Scene() {
        engine::World& w = game.world();
        engine::Sprite s;
        s.name = "bench/square";
        s.width = s.height = 75;
        const engine::Sprite* sprite = game.engine().assets().addSprite(s);
        w.createObject("Main Camera").addComponent<engine::Camera>();
        // Index ranges split the load: 0-299 get colliders, 300-599 tweens, 600-699 routines, and
        // the rest only a sprite.
        for (int i = 0; i < 1000; ++i) {
            GameObject& o = w.createObject("S" + std::to_string(i));
            // Forty columns by twenty-five rows; the integer division picks the row. For example,
            // i = 85 gives column 5, row 2, so x = -2.7 and y = -5.4.
            o.transform().localPosition = {static_cast<float>(i % 40) * 0.18f - 3.6f,
                                           static_cast<float>(i / 40) * 0.5f - 6.4f, 0};
            o.addComponent<engine::SpriteRenderer>().sprite = sprite;
            if (i < 300) {
                o.addComponent<engine::BoxCollider2D>().size = {0.4f, 0.4f};
                if (i % 15 == 0) {
                    o.addComponent<engine::KinematicBody2D>();
                    o.addComponent<Mover>();
                }
            }
            if (i >= 300 && i < 600) {
                // The huge duration keeps the tweens live for the whole measurement.
                game.engine().tweens().rotate(o, {0, 0, 360}, 1e6f, engine::RotateMode::Beyond360);
            }
            if (i >= 600 && i < 700) o.addComponent<Waiter>();
        }
        // Runs in the constructor, so both benchmarks leave these frames out of their timings.
        game.frames(2);
    }
};

void BM_Frame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.game.frame();
    state.counters["tweens"] = static_cast<double>(scene.game.engine().tweens().count());
    state.counters["routines"] = static_cast<double>(scene.game.engine().routines().count());
    state.counters["colliders"] =
        static_cast<double>(scene.game.engine().physics().colliderCount());
    state.counters["rss_MB"] = testkit::residentMegabytes();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_ContactPass(benchmark::State& state) {
    Scene scene;
    // No frame runs between passes, so the movers stay put and every iteration tests the same
    // layout.
    for (auto _ : state) scene.game.engine().physics().contactPass();
}
BENCHMARK(BM_ContactPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
