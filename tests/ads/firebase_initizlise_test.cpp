// The analytics logger as the game runs it: the dependency check, screen views of the screens
// that carry a copy of the logger, named events, and a check that fails.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/firebase_initizlise.h"
#include "platform/services/journal.h"
#include "platform/services/services.h"
#include "testkit/testkit.h"

using ads::FirebaseInitizlise;

namespace {

std::vector<nlohmann::json> journal(testkit::Game& game) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(game.dataDir() + "/analytics/journal.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

int loggers(testkit::Game& game) {
    int n = 0;
    game.world().forEachObject([&](engine::GameObject& o) {
        n += !o.destroyed() && o.getComponent<FirebaseInitizlise>() != nullptr;
    });
    return n;
}

}  // namespace

TEST(Analytics, FirstUse) {
    // The first screen's logger checks its backend; once ready it reports the screen and sends
    // the game's events.
    testkit::Game game;
    game.loadScreen("CardMatch");
    game.frame();  // the check answers in the frame after it was asked
    ASSERT_NE(FirebaseInitizlise::instance, nullptr);
    EXPECT_TRUE(FirebaseInitizlise::instance->firebaseinitSuccess);
    EXPECT_TRUE(game.logged("LogEvent scene name is CardMatch"));

    ads::logEvent("MoreApp", "MoreAPILoad", "Success");
    EXPECT_TRUE(game.logged("LogEvent  : MoreApp : MoreAPILoad : Success"));

    auto lines = journal(game);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "screen_view");
    EXPECT_EQ(lines[0]["parameters"]["screen_name"], "CardMatch");
    EXPECT_EQ(lines[0]["parameters"]["screen_class"], "CardMatch");
    EXPECT_EQ(lines[1]["screen"], "CardMatch");
    EXPECT_EQ(lines[1]["event"], "MoreApp");
    EXPECT_EQ(lines[1]["parameter"], "MoreAPILoad");
    EXPECT_EQ(lines[1]["value"], "Success");
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST(Analytics, EachLoadedScreenIsReportedByTheKeptLogger) {
    testkit::Game game;
    game.loadScreen("CardMatch");
    FirebaseInitizlise* kept = FirebaseInitizlise::instance;
    game.loadScreen("ColoringMermaid");
    EXPECT_EQ(FirebaseInitizlise::instance, kept);
    EXPECT_EQ(loggers(game), 1) << "the copy that came with the screen is gone";
    EXPECT_EQ(kept->strSceneName, "ColoringMermaid");
    auto lines = journal(game);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["parameters"]["screen_name"], "ColoringMermaid");
}

TEST(Analytics, EventsBeforeTheCheckAnswersAreDropped) {
    testkit::Game game;
    game.engine().loadScreen("CardMatch");
    game.frame();  // the screen is built, the logger awake, its check not yet started
    ads::logEvent("ExitPop", "Show", "Success");
    game.frame();  // the check is asked for
    ads::logEvent("ExitPop", "NoBtn", "Success");
    game.frame();  // and answered
    ads::logEvent("ExitPop", "YesBtn", "Success");
    std::vector<std::string> sent;
    for (const std::string& line : game.logTexts(engine::LogLevel::Info))
        if (line.rfind("LogEvent", 0) == 0) sent.push_back(line);
    EXPECT_EQ(sent, (std::vector<std::string>{"LogEvent scene name is CardMatch",
                                              "LogEvent  : ExitPop : YesBtn : Success"}));
    EXPECT_EQ(journal(game).size(), 2u) << "nothing kept for later";
}

TEST(Analytics, AFailedCheckIsFinal) {
    testkit::Game game;
    // The journal's folder is taken by a file, so the journal cannot be opened.
    std::ofstream(game.dataDir() + "/blocked") << "x";
    services::JournalOptions options;
    options.folder = game.dataDir() + "/blocked/analytics";
    services::Services s;
    s.analytics = std::make_unique<services::JournalAnalytics>(options);
    services::install(std::move(s));

    game.loadScreen("CardMatch");
    game.loadScreen("ColoringMermaid");
    ads::logEvent("MoreApp", "MoreBtnTap", "TapSuccess");
    auto errors = game.logTexts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Could not resolve all Firebase dependencies: cannot open ", 0), 0u)
        << errors[0];
    EXPECT_FALSE(FirebaseInitizlise::instance->firebaseinitSuccess);
    for (const std::string& line : game.logTexts(engine::LogLevel::Info))
        EXPECT_EQ(line.rfind("LogEvent", 0), std::string::npos) << line;
}
