// The web client's module as the game loads it once its first frame is on screen: what was
// asked before the load is fetched after it, against the project's test server on the
// loopback; a module that is missing or broken leaves the game offline, with one log line.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/web_module.h"
#include "testkit/files.h"
#include "testkit/server_process.h"
#include "testkit/testkit.h"

namespace {

using Kind = services::WebResult::Kind;
using Clock = std::chrono::steady_clock;

// Runs the game's frames, as the window does, until `done` (or half a minute passed).
template <class Done>
bool runUntil(testkit::Game& game, Done done) {
    auto giveUp = Clock::now() + std::chrono::seconds(30);
    while (!done() && Clock::now() < giveUp) {
        game.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

struct Load {
    const char* name;
    bool inBackground;
};

void PrintTo(const Load& l, std::ostream* os) {
    *os << l.name;
}

#ifdef TIDEPOOL_TEST_WEB_MODULE
class WebModuleLoads : public ::testing::TestWithParam<Load> {};

TEST_P(WebModuleLoads, ARequestMadeBeforeTheModuleLoadsIsFetchedAfterIt) {
    testkit::TempDir folder;
    folder.write("catalogue.json", "{\"apps\": []}\n");
    testkit::ServerProcess server(folder.path());
    ASSERT_TRUE(server.ok()) << server.error();
    testkit::Game game;
    services::DeferredWebClient web;
    game.engine().addPoller([&web] { web.poll(); });

    services::WebRequest early = web.get(server.url("/catalogue.json"));
    game.frames(30);
    EXPECT_EQ(early->kind, Kind::Pending) << "failed before the module was there: " << early->error;

    app::startWebModule(TIDEPOOL_TEST_WEB_MODULE, web, game.engine(), GetParam().inBackground);
    ASSERT_TRUE(runUntil(game, [&] { return early->done(); }));
    EXPECT_TRUE(early->ok()) << early->error;
    EXPECT_EQ(early->body, "{\"apps\": []}\n");
    EXPECT_EQ(game.logCountPrefix("no network"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Module, WebModuleLoads,
                         ::testing::Values(Load{"BesideTheFrames", true}, Load{"AtOnce", false}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

struct Broken {
    const char* name;
    /// What lies at the module's path in a folder of the test's own; null: nothing.
    const char* contents;
    /// Part of the log line.
    const char* says;
};

void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

class BrokenWebModule : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenWebModule, LeavesTheGameOfflineWithOneLogLine) {
    const Broken& b = GetParam();
    testkit::TempDir folder;
    if (b.contents) folder.write("tidepool-net.so", b.contents);
    std::string path = folder.file("tidepool-net.so");
    testkit::Game game;
    services::DeferredWebClient web;
    game.engine().addPoller([&web] { web.poll(); });
    services::WebRequest early = web.get("http://127.0.0.1:9/catalogue.json");

    app::startWebModule(path, web, game.engine(), true);
    ASSERT_TRUE(runUntil(game, [&] { return web.attached(); }));
    EXPECT_EQ(early->kind, Kind::ConnectionError);
    EXPECT_EQ(early->error, "Cannot connect to destination host");
    EXPECT_EQ(web.get("http://127.0.0.1:9/icon.png")->kind, Kind::ConnectionError);
    game.frames(30);
    std::vector<std::string> lines = game.logStartingWith("no network: ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(b.says), std::string::npos) << lines[0];
    EXPECT_EQ(game.logTexts(engine::LogLevel::Warning), lines);
}

INSTANTIATE_TEST_SUITE_P(Module, BrokenWebModule,
                         ::testing::Values(Broken{"Missing", nullptr, "No such file"},
                                           Broken{"NotALibrary", "#!/bin/sh\n", "tidepool-net.so"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
