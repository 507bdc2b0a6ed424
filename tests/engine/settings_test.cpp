// Stored settings: integers by key in an atomically written JSON file.
#include <gtest/gtest.h>

#include <fstream>

#include "testkit/testkit.h"

TEST(Settings, ValueSurvivesARestart) {
    testkit::Game first(testkit::GameOptions::bare());
    first.engine().settings().setInt("CurrentPopitLevel", 7);
    std::string dir = first.dataDir();
    testkit::Game second(testkit::GameOptions::bare(dir));
    EXPECT_EQ(second.engine().settings().getInt("CurrentPopitLevel"), 7);
    EXPECT_EQ(second.engine().settings().getInt("Missing", -1), -1);
}

TEST(Settings, DamagedFileReadsAsEmptyAndIsReplaced) {
    testkit::Game first(testkit::GameOptions::bare());
    std::string dir = first.dataDir();
    for (const char* damage : {"{\"CurrentPopitLevel\": 3", "\x01\x02garbage", "[1,2,3]", ""}) {
        std::ofstream(dir + "/settings.json") << damage;
        testkit::Game game(testkit::GameOptions::bare(dir));
        EXPECT_FALSE(game.engine().settings().hasKey("CurrentPopitLevel")) << damage;
        EXPECT_LE(game.errorCount(), 1u);
        EXPECT_TRUE(game.engine().settings().setInt("IsFirstTime", 1));
        testkit::Game again(testkit::GameOptions::bare(dir));
        EXPECT_EQ(again.engine().settings().getInt("IsFirstTime"), 1);
        EXPECT_EQ(again.errorCount(), 0u);
    }
}

TEST(Settings, AtomicWriteLeavesTheOldFileWhenTheFolderIsGone) {
    EXPECT_FALSE(engine::writeFileAtomically("/nonexistent-dir/x.json", "{}", 2));
    testkit::Game game(testkit::GameOptions::bare());
    std::string path = game.dataDir() + "/f.txt";
    ASSERT_TRUE(engine::writeFileAtomically(path, "one", 3));
    ASSERT_TRUE(engine::writeFileAtomically(path, "two", 3));
    std::ifstream in(path);
    std::string s;
    in >> s;
    EXPECT_EQ(s, "two");
}
