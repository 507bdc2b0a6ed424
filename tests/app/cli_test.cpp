// The command line, scripts and the headless autopilot, from outside as a tester uses them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/script.h"
#include "testkit/testkit.h"

namespace fs = std::filesystem;

namespace {

// The status is the exit code, or -1 if the game could not be run or its shell was ended by a
// signal. The output holds both streams in one string, in the order they were written to the pipe.
struct GameRun {
    int status;
    std::string output;
};

// Runs the game binary and collects stdout and stderr.
GameRun runGame(const std::string& args) {
    // The line goes through the shell, so arguments are split at spaces and paths must not contain
    // any. popen captures only stdout; the redirection adds stderr, where the pipe would otherwise
    // miss it.
    std::string cmd = std::string(TIDEPOOL_BINARY) + " " + args + " 2>&1";
    GameRun r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    // pclose waits for the process to end and returns a wait status, not the exit code, which has
    // to be unpacked. A crash comes out as -1 or as a shell code above 128, so it cannot pass for
    // the 0 or 2 the tests expect.
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace

// Calls the parser directly, without running the binary, so the messages here lack the "tidepool:
// " that the binary puts in front.
TEST(Cli, OptionsAreCheckedBeforeTheGameStarts) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    // Volumes are tried at both ends of their range: 0 and 100 pass, -1 and 101 do not. A value
    // that starts with a dash, such as the -3 after --seed, is still taken as the value and
    // refused for what it is, not reported as an unknown option.
    const Case cases[] = {
        {{}, ""},
        {{"--headless", "--frames", "10", "--seed", "7", "--scene", "Sample"}, ""},
        {{"--size", "720x1280", "--renderer", "software", "--mute"}, ""},
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed wants a whole number, not -3"},
        {{"--size", "big"}, "--size wants WxH in pixels (64 to 16384 each), not big"},
        {{"--renderer", "magic"}, "--renderer wants software or accelerated, not magic"},
        {{"--frames", "5"}, "--frames needs --headless"},
        {{"--headless", "--frames", "x"}, "--frames wants a whole number of frames, not x"},
        {{"--headless", "--fullscreen"},
         "--size, --fullscreen, --kiosk and --record are for the window, not --headless"},
        {{"--headless", "--record", "r.txt"},
         "--size, --fullscreen, --kiosk and --record are for the window, not --headless"},
        {{"--kiosk", "--record", "r.txt", "--verbose", "--music-volume", "0", "--effects-volume",
          "100"},
         ""},
        {{"--music-volume", "101"}, "--music-volume wants a whole number from 0 to 100, not 101"},
        {{"--effects-volume", "-1"}, "--effects-volume wants a whole number from 0 to 100, not -1"},
        {{"--effects-volume", "loud"},
         "--effects-volume wants a whole number from 0 to 100, not loud"},
        // Empty is not "none".
        {{"--headless", "--script", ""}, "--script needs a value, not an empty one"},
        {{"--scene", ""}, "--scene needs a value, not an empty one"},
        {{"--config", ""}, "--config needs a value, not an empty one"},
    };
    for (const Case& c : cases) {
        app::ParseResult r = app::parseArgs(c.args);
        // The first case has no arguments, so args[0] may be read only after the check for empty.
        EXPECT_EQ(r.error, c.error) << (c.args.empty() ? "(none)" : c.args[0]);
    }
    // The table checks only errors; this shows that an accepted value also reaches the options.
    EXPECT_EQ(app::parseArgs({"--seed", "99"}).options.seed, 99u);
}

TEST(Cli, ScriptLinesAreCheckedWithTheirNumbers) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"# a comment\n\n0.5 tap 540 960\n1 release\n2 quit\n", ""},
        {"0.5 tap 540\n", "line 1: tap wants two numbers: X Y"},
        {"0 tap 1 2\nsoon tap 1 2\n", "line 2: a time in seconds comes first, not soon"},
        {"2 back\n1 back\n", "line 2: times must not go back (1 after 2.000000)"},
        {"1 wiggle\n", "line 1: unknown event wiggle"},
        {"1 shot ../../etc/x.png\n", "line 1: shot wants a plain file name ending in .png"},
        {"1 dump state.png\n", "line 1: dump wants a plain file name ending in .json"},
        {"1 backhold 0\n", "line 1: backhold wants a time in seconds"},
        {"1 release now\n", "line 1: release takes no arguments"},
        // Not a number that ends: a nan time would turn the ordering check off for good.
        {"nan tap 1 2\n", "line 1: a time in seconds comes first, not nan"},
        {"0 tap 1 2\ninf quit\n", "line 2: a time in seconds comes first, not inf"},
        {"1 tap nan 2\n", "line 1: tap wants two numbers: X Y"},
        {"1 movew 1 -infinity\n", "line 1: movew wants two numbers: X Y"},
        {"1 tap 1e300 2\n", "line 1: tap wants two numbers: X Y"},
        {"1 backhold inf\n", "line 1: backhold wants a time in seconds"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::parseScript(c.text).error, c.error) << c.text;
    auto ok = app::parseScript("0.5 tapw 1.5 -2\n");
    // Stops the test before events[0] is read from an empty list.
    ASSERT_EQ(ok.events.size(), 1u);
    // tapw gives a point in the world instead of on the screen; the point is kept as written, and
    // may be negative.
    EXPECT_TRUE(ok.events[0].world);
    EXPECT_EQ(ok.events[0].point, engine::Vec2(1.5f, -2));
}

TEST(Cli, BinaryRefusesAndHelps) {
    GameRun help = runGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    GameRun version = runGame("--version");
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // Only the leading 0 of the version is fixed, and the rest may change freely.
    EXPECT_EQ(version.output.rfind("tidepool 0.", 0), 0u) << version.output;
    EXPECT_NE(version.output.find("MIT"), std::string::npos);
    GameRun bad = runGame("--no-such-flag");
    EXPECT_EQ(bad.status, 2);
    // The whole output is compared, so nothing else may be printed beside the one line.
    EXPECT_EQ(bad.output, "tidepool: unknown option --no-such-flag (see --help)\n");

    testkit::TempDir tmp("tidepool-cli");
    const fs::path& dir = tmp.path();
    // The first line is good and the fault is in the second, so the script has to be checked to
    // its end before anything runs.
    std::ofstream(dir / "bad.txt") << "0 tap 10 10\n1 tap ten 10\n";
    // With --verbose a screen that starts prints a debug line to the terminal. Without the option,
    // the missing "D screen" below would prove nothing.
    GameRun script = runGame("--headless --verbose --script " + (dir / "bad.txt").string());
    EXPECT_EQ(script.status, 2);
    EXPECT_NE(script.output.find("line 2: tap wants two numbers"), std::string::npos);
    EXPECT_EQ(script.output.find("D screen"), std::string::npos)
        << "refused before the game starts";
}

// Files that are not what their option wants: one line and status 2, at once, never a crash.
TEST(Cli, BinaryRefusesInputFilesThatCannotBeRead) {
    testkit::TempDir tmp("tidepool-cli");
    const fs::path& dir = tmp.path();
    fs::create_directory(dir / "folder");
    // Opening a FIFO blocks until someone opens the other end, and here nobody does. The game
    // therefore has to refuse it without waiting, or the test hangs. If the FIFO could not be
    // made, the cases using it would test something else, so the test stops.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // 300,000 nested arrays are well-formed JSON, but can exhaust the stack of a parser that calls
    // itself for each level. The expected message shows that the limit of 64 levels is applied
    // first.
    std::ofstream(dir / "deep.json")
        << "{\"a\":" << std::string(300000, '[') << std::string(300000, ']') << "}";
    const std::string d = dir.string();
    struct Case {
        std::string args, line;
    } cases[] = {
        {"--config " + d + "/folder", "tidepool: --config: " + d + "/folder is a directory\n"},
        {"--config " + d + "/fifo", "tidepool: --config: " + d + "/fifo is not a regular file\n"},
        {"--config " + d + "/deep.json",
         "tidepool: --config: " + d + "/deep.json is nested deeper than 64 levels\n"},
        {"--script " + d + "/folder", "tidepool: script " + d + "/folder: is a directory\n"},
        {"--script " + d + "/none.txt", "tidepool: script " + d + "/none.txt: is missing\n"},
        // Nobody reads the FIFO: writing to it would block the start.
        {"--log " + d + "/fifo", "tidepool: cannot write the log file " + d + "/fifo\n"},
    };
    for (const Case& c : cases) {
        // One frame only, so that a file accepted by mistake ends the run quickly with status 0
        // and fails the check, instead of playing on.
        GameRun r = runGame("--headless --frames 1 --data-dir " + d + "/data " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // An exact match: the refusal is a single line, with no warning or debug output around it.
        EXPECT_EQ(r.output, c.line) << c.args;
    }
}

// Run by hand, from any build (the sanitizer build makes no assets of its own), the game finds its
// pictures and sounds.
TEST(Cli, TheBinaryFindsItsAssets) {
    testkit::TempDir tmp("tidepool-cli");
    // The data folder lies inside the temporary one, so the run neither reads nor changes a
    // player's own data. The scene name is passed exactly as spelled here.
    GameRun r = runGame("--headless --frames 30 --scene MainScreeen --data-dir " +
                        (tmp.path() / "data").string());
    EXPECT_EQ(r.status, 0) << r.output;
    // Warnings and errors reach the terminal even without --verbose, so a complaint about an asset
    // would show up in this output.
    EXPECT_EQ(r.output.find("asset:"), std::string::npos) << r.output;
}

TEST(Cli, ScriptDumpListsWhatTheScreenHolds) {
    testkit::TempDir tmp("tidepool-cli");
    const fs::path& dir = tmp.path();
    // The dump comes at 1 second and the quit at 1.2, so the game is still running when the state
    // is written.
    std::ofstream(dir / "run.txt") << "0.5 tap 540 960\n1 dump state.json\n1.2 quit\n";
    // What a killed run left: a dump's temporary file whose writer is gone.
    fs::create_directories(dir / "out");
    // Cut off in the middle of a key, so it could not be parsed if it were taken for a dump. The
    // run is expected to remove it as well as write its own state.json.
    std::ofstream(dir / "out" / "state.json.tmp999999999") << "{\"par";
    GameRun r = runGame("--headless --seed 3 --data-dir " + (dir / "data").string() +
                        " --scene Sample --script " + (dir / "run.txt").string() + " --shots " +
                        (dir / "out").string() + " --log " + (dir / "log.txt").string());
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(dir / "out" / "state.json");
    // With the last argument false, bad JSON gives a discarded value instead of an exception, and
    // the next line turns that into a clear failure.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_FALSE(fs::exists(dir / "out" / "state.json.tmp999999999"));
    EXPECT_EQ(doc["scene"], "Sample");
    // The dump is written on a frame, which need not fall exactly on 1 second, so a small
    // difference is allowed.
    EXPECT_NEAR(doc["time"].get<double>(), 1.0, 0.02);
    bool camera = false;
    // True if at least one object has the name; the others may be anything.
    for (auto& o : doc["objects"]) camera |= o["name"] == "Main Camera";
    EXPECT_TRUE(camera);
    std::ifstream log(dir / "log.txt");
    std::string first;
    std::getline(log, first);
    // The screen's start has to be the very first line of the log, at time 0. getline has already
    // dropped the line's end.
    EXPECT_EQ(first, "0.000 D screen Sample");
}

TEST(Cli, UnwritableDataFolderFallsBackWithAWarning) {
    testkit::TempDir tmp("tidepool-cli");
    const fs::path& dir = tmp.path();
    std::ofstream(dir / "run.txt") << "0.1 quit\n";
    // A folder under a plain file can never be made.
    std::ofstream(dir / "file") << "x";
    // Because "file" is a plain file, the folder cannot be made even by root, whom permission bits
    // would not stop.
    GameRun r = runGame("--headless --scene Sample --data-dir " + (dir / "file" / "data").string() +
                        " --script " + (dir / "run.txt").string());
    // An unusable data folder is not fatal: the game goes on in another folder and still ends with
    // 0.
    EXPECT_EQ(r.status, 0) << r.output;
    // The text stops before the name of the folder used instead, since that depends on the
    // machine.
    EXPECT_NE(r.output.find(" W data folder " + (dir / "file" / "data").string() +
                            " is not writable; using "),
              std::string::npos)
        << r.output;
}

TEST(Cli, TheGameHasAnAdManagerUnlessNoAdsOrTheSettingTurnsAdsOff) {
    testkit::TempDir tmp("tidepool-cli");
    const fs::path& dir = tmp.path();
    std::ofstream(dir / "off.json") << R"({"ads": {"enabled": false}})";
    std::ofstream(dir / "on.json") << R"({"ads": {"enabled": true}})";
    struct Case {
        std::string args;
        bool ads;
    };
    // Ads are on by default, and either the option or the setting is enough to turn them off. The
    // last case shows that a setting of true does not override --no-ads.
    const Case cases[] = {
        {"", true},
        {"--no-ads", false},
        {"--config " + (dir / "off.json").string(), false},
        {"--config " + (dir / "on.json").string(), true},
        {"--no-ads --config " + (dir / "on.json").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Each case writes to the same path. The second expects the manager's line to be absent
        // although the first wrote it there, so a run has to start its log afresh and not append.
        fs::path log = dir / "log.txt";
        GameRun r = runGame("--headless --frames 5 --scene CardMatch --data-dir " +
                            (dir / "data").string() + " --log " + log.string() + " " + c.args);
        EXPECT_EQ(r.status, 0) << r.output;
        std::ifstream in(log);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of reading the file.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The line the manager logs as it wakes serves as the sign that it exists, since the test
        // cannot look inside another process.
        EXPECT_EQ(text.find("GoogleAd Awake New Object") != std::string::npos, c.ads) << text;
    }
}

TEST(Cli, TheTerminalGetsWarningsAndErrorsAndTheLogFileEverything) {
    testkit::TempDir tmp("tidepool-cli");
    const fs::path& dir = tmp.path();
    std::ofstream(dir / "run.txt") << "0.2 quit\n";
    // The screen's start is a debug line.
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        fs::path log = dir / "log.txt";
        GameRun r = runGame(std::string("--headless --scene Sample --data-dir ") +
                            (dir / "data").string() + " --script " + (dir / "run.txt").string() +
                            " --log " + log.string() + (verbose ? " --verbose" : ""));
        EXPECT_EQ(r.status, 0) << r.output;
        // Comparing with verbose covers both runs: the debug line must be on the terminal with the
        // option and must be missing without it.
        EXPECT_EQ(r.output.find(" D screen Sample") != std::string::npos, verbose) << r.output;
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Checked in both runs, because --verbose affects the terminal and not what goes into the
        // log file.
        EXPECT_NE(text.find(" D screen Sample"), std::string::npos) << text;
    }
}

TEST(Cli, AScriptsSetUpLinesChooseTheSeedTheScreenAndTheScene) {
    testkit::TempDir tmp("tidepool-cli");
    const fs::path& dir = tmp.path();
    // Neither --seed nor --scene is given on the command line, so the scene in the dump can come
    // only from the script. The dump and the quit share the time 0.5 and must run in the order
    // written, or no state would be left to read.
    std::ofstream(dir / "run.txt") << "0 seed 99\n0 screen 540 960\n0 scene Sample\n"
                                      "0.5 dump state.json\n0.5 quit\n";
    GameRun r = runGame("--headless --data-dir " + (dir / "data").string() + " --script " +
                        (dir / "run.txt").string() + " --shots " + (dir / "out").string() +
                        " --log " + (dir / "log.txt").string());
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(dir / "out" / "state.json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc["scene"], "Sample");

    // In the first case the seed comes at 0 after an event at 0.5, so the order of times is what
    // refuses it. In the second the times are equal and that check passes, so the rule that set-up
    // lines precede events has to catch it. The third asks for 10 pixels, below the least of 64.
    const std::pair<const char*, const char*> refused[] = {
        {"0.5 tap 1 1\n0 seed 3\n", "times must not go back"},
        {"0 tap 1 1\n0 seed 3\n", "line 2: seed is a set-up line: at time 0, before any event"},
        {"0 screen 10 10\n", "line 1: screen wants W H in pixels (64 to 16384 each)"},
        {"0 seed many\n", "line 1: seed wants a whole number"},
    };
    for (auto [text, error] : refused) {
        app::Script s = app::parseScript(text);
        // Looks for part of the message, since the first case leaves out the line number. A script
        // accepted by mistake has an empty error, in which nothing is found, so it fails here too.
        EXPECT_NE(s.error.find(error), std::string::npos) << text << " gave " << s.error;
    }
}
