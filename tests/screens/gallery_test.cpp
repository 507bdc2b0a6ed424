// The Gallery: every built sprite and clip page by page, drawn for real.
#include <gtest/gtest.h>

#include "platform/engine/ui.h"
#include "testkit/testkit.h"

TEST(Gallery, PagesThroughPicturesAndPlaysSounds) {
    testkit::Game game(testkit::GameOptions::drawn(testkit::Frames::Every));
    game.loadScreen("Gallery");
    auto* title = game.find("Canvas/Title")->getComponent<engine::Text>();
    EXPECT_EQ(title->text.rfind("Pictures 1 / ", 0), 0u) << title->text;
    std::string first = game.find("Canvas/Grid/Tile0/Name")->getComponent<engine::Text>()->text;
    // Enough pages that the renderer's texture budget turns over.
    for (int i = 0; i < 10; ++i) game.tapScreen({864, 1790});
    EXPECT_EQ(title->text.rfind("Pictures 11 / ", 0), 0u) << title->text;
    EXPECT_NE(game.find("Canvas/Grid/Tile0/Name")->getComponent<engine::Text>()->text, first);
    // Backwards from the first page is the last one: sounds.
    for (int i = 0; i < 11; ++i) game.tapScreen({216, 1790});
    EXPECT_EQ(title->text.rfind("Sounds ", 0), 0u) << title->text;
    std::string clip = game.find("Canvas/Grid/Tile0/Name")->getComponent<engine::Text>()->text;
    game.tapScreen({200, 350});
    ASSERT_FALSE(game.soundsPlayed().empty());
    EXPECT_EQ(game.soundsPlayed().back(), clip);
    EXPECT_EQ(game.errorCount(), 0u);
}
