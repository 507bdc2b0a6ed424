// The sample screen: one screen that uses sprites, a tween sequence, a collider, a UI button and
// sound, run as a child would, and the determinism of a whole run.
#include <gtest/gtest.h>

#include "platform/engine/ui.h"
#include "testkit/testkit.h"

namespace {

// Taps the star and the button and lets the sequence run; returns the hierarchy's hash.
uint64_t playSample(uint64_t seed) {
    testkit::Game game(testkit::GameOptions::seeded(seed));
    game.loadScreen("Sample");
    game.advance(0.5);
    game.tap({1.5f, -1});
    game.tapScreen({540, 1720});
    game.advance(2.2);
    game.tapScreen({540, 1720});
    engine::Random r(seed);
    for (int i = 0; i < 20; ++i) game.tap({r.range(-3.f, 3.f), r.range(-6.f, 6.f)});
    game.advance(1);
    EXPECT_EQ(game.errorCount(), 0u);
    return testkit::hierarchyHash(game.world());
}

}  // namespace

TEST(Sample, TapsReachTheStarAndTheButton) {
    testkit::Game game;
    game.loadScreen("Sample");
    game.tap({1.5f, -1});
    game.tapScreen({540, 1720});
    game.tapScreen({540, 1720});
    game.advance(1);
    engine::GameObject* label = game.find("Canvas/Button/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<engine::Text>()->text, "Taps: 2");
    EXPECT_EQ(game.find("Star")->transform().localEulerAngles.z, 360.f);
    EXPECT_EQ(game.soundsPlayed(),
              (std::vector<std::string>{"common/tap1", "common/pickup1", "common/pickup1"}));
    EXPECT_TRUE(game.logged("audio oneshot Star common/tap1"));
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST(Sample, SameSeedAndInputsGiveTheSameRun) {
    uint64_t a = playSample(7);
    EXPECT_EQ(a, playSample(7));
    // Pinned so the release and the sanitizer build must agree too; update it when the sample
    // screen changes on purpose.
    EXPECT_EQ(a, 16992140113242267529ull) << "hash " << a;
}
