// The Gallery: every built sprite and clip page by page, drawn for real.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/files.h"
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
    // The label names the clip as "group", then "name" on a line of its own.
    std::string clip = game.find("Canvas/Grid/Tile0/Name")->getComponent<engine::Text>()->text;
    std::replace(clip.begin(), clip.end(), '\n', '/');
    game.tapScreen({200, 350});
    ASSERT_FALSE(game.soundsPlayed().empty());
    EXPECT_EQ(game.soundsPlayed().back(), clip);
    EXPECT_EQ(game.errorCount(), 0u);
}

/// The assets as a package holding an index of them lists them: only what the index names, though
/// the folder beside the test holds every asset.
class IndexedAssets : public engine::LocalFiles {
public:
    std::vector<std::string> list(const std::string& dir) override {
        const std::string kind = dir.substr(dir.rfind('/') + 1);
        if (kind == "sprites") return {"common/bubble.png", "common/star.png", "common/star.txt"};
        if (kind == "sounds") return {"common/tap1.ogg"};
        return {};
    }
};

TEST(Gallery, ListsTheAssetsThroughTheFileLayer) {
    IndexedAssets files;
    testkit::Game game;
    game.backend().setFiles(files);
    game.loadScreen("Gallery");
    auto text = [&](const std::string& path) {
        return game.find("Canvas/" + path)->getComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text("Title"), "Pictures 1 / 2");
    EXPECT_EQ(text("Grid/Tile0/Name"), "common\nbubble");
    EXPECT_EQ(text("Grid/Tile1/Name"), "common\nstar");
    EXPECT_EQ(game.find("Canvas/Grid/Tile2"), nullptr) << "a third picture is shown";
    game.tapScreen({864, 1790});
    EXPECT_EQ(text("Title"), "Sounds 2 / 2");
    EXPECT_EQ(text("Grid/Tile0/Name"), "common\ntap1");
    EXPECT_EQ(game.errorCount(), 0u);
}
