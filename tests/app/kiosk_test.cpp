// Kiosk mode in the game: a close request brings up the grown-up gate (one at a time), the back
// key on the title never quits, a wrong answer keeps the game, and only the passed gate quits.
#include <gtest/gtest.h>

#include <utility>

#include "app/kiosk.h"
#include "shell/parental_gate.h"
#include "testkit/grown_ups.h"
#include "testkit/testkit.h"

TEST(Kiosk, LeavingTakesTheGrownUpGate) {
    testkit::Game game;
    bool asked = false;
    app::installLeaveGate(game.engine(), [&] { return std::exchange(asked, false); });
    game.loadScreen("MainScreeen");
    game.back();
    game.advance(1);
    EXPECT_FALSE(game.engine().quitting()) << "the back key on the title quit";
    EXPECT_EQ(testkit::parentalGate(game), nullptr);

    asked = true;
    game.frame();
    shell::ParentalGate* gate = testkit::parentalGate(game);
    ASSERT_NE(gate, nullptr);
    asked = true;  // a second close while the gate is up brings no second gate
    game.frames(2);
    EXPECT_EQ(game.world().findObjectsOfType<shell::ParentalGate>().size(), 1u);

    // Three wrong answers close the gate and the game goes on.
    for (int i = 0; i < 3 && testkit::parentalGate(game); ++i) {
        int wrong = 1;
        while (wrong == testkit::parentalGate(game)->task()[0]) ++wrong;
        ASSERT_TRUE(testkit::tapGateNumber(game, wrong));
        game.advance(0.2);
    }
    EXPECT_EQ(testkit::parentalGate(game), nullptr);
    EXPECT_FALSE(game.engine().quitting());

    asked = true;
    game.frames(2);
    ASSERT_TRUE(testkit::passParentalGate(game));
    game.frame();
    EXPECT_TRUE(game.engine().quitting());
}
