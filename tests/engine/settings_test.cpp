// Stored settings: integers by key in an atomically written JSON file.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "testkit/testkit.h"

// A second game on the same folder plays the restart. The first one is still alive while the
// second reads, so the value has to be on disk when setInt() returns and not only after a
// shutdown.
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
    // An object cut short, bytes that are no JSON, valid JSON that is not an object, and an empty
    // file.
    for (const char* damage : {"{\"CurrentPopitLevel\": 3", "\x01\x02garbage", "[1,2,3]", ""}) {
        // The unnamed stream closes at the end of the statement, so the damage is on disk before
        // the game opens the file.
        std::ofstream(dir + "/settings.json") << damage;
        testkit::Game game(testkit::GameOptions::bare(dir));
        EXPECT_FALSE(game.engine().settings().hasKey("CurrentPopitLevel")) << damage;
        // An upper bound, since not every kind of damage has to be reported.
        EXPECT_LE(game.errorCount(), 1u);
        EXPECT_TRUE(game.engine().settings().setInt("IsFirstTime", 1));
        // The write has replaced the whole file, so the next start reads it without an error line.
        testkit::Game again(testkit::GameOptions::bare(dir));
        EXPECT_EQ(again.engine().settings().getInt("IsFirstTime"), 1);
        EXPECT_EQ(again.errorCount(), 0u);
    }
}

TEST(Settings, AtomicWriteLeavesTheOldFileWhenTheFolderIsGone) {
    // The last argument is the length in bytes. Where the folder is missing, the write reports
    // failure through its result.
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

TEST(Settings, ValuesOutsideTheIntRangeArePassedOverWithALine) {
    testkit::Game first(testkit::GameOptions::bare());
    std::string dir = first.dataDir();
    // Low and High are the ends of the 32-bit range and are accepted. Wraps is 2^32, which would
    // become 0 if cut to 32 bits, Under is one below the lowest int, and Huge does not even fit a
    // signed 64-bit number. Half and Text are no integers at all.
    std::ofstream(dir + "/settings.json") << R"({"Low": -2147483648, "High": 2147483647,
        "Wraps": 4294967296, "Under": -2147483649, "Huge": 18446744073709551615,
        "Half": 1.5, "Text": "7"})";
    testkit::Game game(testkit::GameOptions::bare(dir));
    engine::Settings& s = game.engine().settings();
    EXPECT_EQ(s.getInt("Low"), -2147483648);
    EXPECT_EQ(s.getInt("High"), 2147483647);
    for (const char* key : {"Wraps", "Under", "Huge", "Half", "Text"}) {
        EXPECT_FALSE(s.hasKey(key)) << key << " reads as " << s.getInt(key);
        // Each refused key has a line of its own that names it; the good keys beside it are still
        // read.
        EXPECT_EQ(game.logCountPrefix(std::string("settings: ") + key + " in "), 1u) << key;
    }
}

// The user's folder could not be written: what it holds is read and kept for the run, while
// the writes go to the fallback folder and leave the user's file alone.
TEST(Settings, AReadOnlyFolderIsStillReadAndKeptForTheRun) {
    testkit::TempDir user, fallback;
    std::ofstream(user.file("settings.json")) << R"({"CurrentPopitLevel": 4, "IsFirstTime": 0})";
    // The fallback is the ordinary data folder, which takes the writes; the user's folder is given
    // separately as a source for reading only.
    testkit::GameOptions options = testkit::GameOptions::bare(fallback.path().string());
    options.readOnlyDataDir = user.path().string();
    testkit::Game game(options);
    engine::Settings& s = game.engine().settings();
    EXPECT_EQ(s.getInt("CurrentPopitLevel"), 4);
    EXPECT_TRUE(s.setInt("IsFirstTime", 1));
    EXPECT_EQ(s.getInt("CurrentPopitLevel"), 4) << "kept across a write";
    // Started on the fallback alone, so the level 4 can only come from there: the write of
    // IsFirstTime stored the values read from the user's folder as well.
    testkit::Game again(testkit::GameOptions::bare(fallback.path().string()));
    EXPECT_EQ(again.engine().settings().getInt("IsFirstTime"), 1);
    EXPECT_EQ(again.engine().settings().getInt("CurrentPopitLevel"), 4);
    std::ifstream in(user.file("settings.json"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The text is compared whole, spacing included, so rewriting it with equal values would fail
    // too.
    EXPECT_EQ(text, R"({"CurrentPopitLevel": 4, "IsFirstTime": 0})");
}

// A settings file that is a folder, a FIFO with no writer, a link to an endless device or far too
// large is one error line, and the game starts with no stored settings at once.
TEST(Settings, FilesThatAreNotSettingsAreRefusedWithALine) {
    // Each maker puts one thing at the path of the settings file. A plain open of the FIFO for
    // reading would block until a writer came, and /dev/zero has no end to read to. The last one
    // nests 100000 arrays, which a recursive parser would follow just as deep.
    const std::vector<std::function<void(const std::string&)>> makers = {
        [](const std::string& p) { ::mkdir(p.c_str(), 0700); },
        [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
        [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
        [](const std::string& p) {
            // Valid JSON with a 4 MiB string. It does hold the key A, so the missing key below
            // shows that the file was refused for its size.
            std::ofstream(p) << "{\"A\": 1, \"B\": \"" << std::string(4 << 20, 'x') << "\"}";
        },
        [](const std::string& p) { std::ofstream(p) << std::string(100000, '[') << "1"; },
    };
    for (size_t i = 0; i < makers.size(); ++i) {
        testkit::TempDir dir;
        makers[i](dir.file("settings.json"));
        testkit::Game game(testkit::GameOptions::bare(dir.path().string()));
        EXPECT_FALSE(game.engine().settings().hasKey("A")) << i;
        EXPECT_EQ(game.logCountPrefix("settings: " + dir.file("settings.json") + " "), 1u) << i;
    }
}

TEST(Settings, TemporaryFilesOfDeadWritersAreRemovedAtStart) {
    // A writer that is gone: a child that has ended and been waited for.
    pid_t child = ::fork();
    // Ends the child without exit handlers and without flushing buffers copied from the parent, so
    // the test's output is not written twice.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for, so its number does not linger as a zombie process; this
    // process's own number stands for a writer still at work.
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
    testkit::TempDir dir;
    // The flag tells whether the file stays. To be removed, a name needs something before ".tmp",
    // nothing but a number after it, and that number must belong to a process that is gone. The
    // names with no number, with "12ab" or with nothing before ".tmp" each miss one condition.
    const std::vector<std::pair<std::string, bool>> files = {
        {"settings.json.tmp" + dead, false},
        {"SomeLevel.png.tmp" + dead, false},
        {"settings.json.tmp" + alive, true},  // its writer may still rename it
        {"notes.tmp", true},
        {"notes.tmp12ab", true},
        {".tmp" + dead, true},
        {"settings.json", true},
    };
    for (const auto& [name, kept] : files) std::ofstream(dir.file(name)) << "{}";
    // Starting the game does the cleaning, so the files have to exist before this line.
    testkit::Game game(testkit::GameOptions::bare(dir.path().string()));
    for (const auto& [name, kept] : files)
        EXPECT_EQ(std::filesystem::exists(dir.file(name)), kept) << name;
    // One line for each of the two removed files.
    EXPECT_EQ(game.logCountPrefix("removed "), 2u);
}
