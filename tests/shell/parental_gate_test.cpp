// The grown-up gate in front of every address the game opens, tapped on screen as a toddler and
// as a parent tap it: random taps on its card, wrong answers, the asked numbers in order, the
// setting off, and addresses that are not for the web.
#include <gtest/gtest.h>

#include <random>

#include "platform/engine/ui.h"
#include "platform/services/services.h"
#include "shell/common_prefab_handler.h"
#include "shell/parental_gate.h"
#include "shell/services.h"
#include "testkit/grown_ups.h"
#include "testkit/recording_opener.h"
#include "testkit/testkit.h"

using engine::Rect;
using shell::ParentalGate;

namespace {

const char* kAddress = "https://example.org/tidepool/bubble-bath?utm_source=tidepool";

struct Gate : ::testing::Test {
    testkit::Game game;
    std::vector<std::string> opened;

    void SetUp() override {
        services::current().opener = std::make_unique<testkit::RecordingOpener>(&opened);
        game.loadScreen("CardMatch");
    }
    ParentalGate* gate() { return testkit::parentalGate(game); }
    /// Asks for the address the way every part of the game does, and lets the gate come up.
    ParentalGate* ask(const std::string& address = kAddress) {
        shell::openAddress(address);
        game.frames(2);
        return gate();
    }
    void tapNumber(int number) { ASSERT_TRUE(testkit::tapGateNumber(game, number)) << number; }
    /// A number that is not the next one asked for.
    int wrongNumber() {
        const ParentalGate& g = *gate();
        for (int n = 1; n <= 9; ++n)
            if (std::find(g.task().begin(), g.task().end(), n) == g.task().end()) return n;
        return 0;
    }
};

}  // namespace

TEST_F(Gate, TheAskedNumbersInOrderOpenTheAddressEvenAfterAWrongTry) {
    ParentalGate* g = ask();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(opened.empty()) << "nothing opens before the task is done";
    // The question names the numbers in words, so only someone who reads can answer.
    const char* words[] = {"",     "one", "two",   "three", "four",
                           "five", "six", "seven", "eight", "nine"};
    std::vector<int> task = g->task();
    EXPECT_EQ(g->question->text, std::string("For grown-ups:\ntap ") + words[task[0]] + ", " +
                                     words[task[1]] + ", then " + words[task[2]]);
    // Two right, then a wrong one: the task starts again with new numbers.
    tapNumber(task[0]);
    tapNumber(task[1]);
    tapNumber(wrongNumber());
    ASSERT_EQ(gate(), g);
    EXPECT_EQ(g->triesLeft, 2);
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(testkit::passParentalGate(game));
    game.frame();
    EXPECT_EQ(opened, std::vector<std::string>{kAddress});
    EXPECT_TRUE(game.logged("ParentalGate: passed"));
    EXPECT_EQ(gate(), nullptr) << "the gate closes once passed";
}

TEST_F(Gate, ThreeWrongTapsCloseIt) {
    ParentalGate* g = ask();
    ASSERT_NE(g, nullptr);
    for (int wrong = 1; wrong <= 3; ++wrong) {
        ASSERT_EQ(gate(), g) << "still up before wrong tap " << wrong;
        std::vector<int> before = g->numbers();
        tapNumber(wrongNumber());
        if (wrong < 3) {
            EXPECT_NE(g->numbers(), before) << "the grid is shuffled anew";
        }
    }
    game.frame();
    EXPECT_EQ(gate(), nullptr);
    EXPECT_TRUE(game.logged("ParentalGate: closed after three wrong answers"));
    EXPECT_TRUE(opened.empty());
    // The next address asks again, with three fresh tries.
    ASSERT_NE(ask(), nullptr);
    EXPECT_EQ(gate()->triesLeft, 3);
}

TEST_F(Gate, RandomTapsOnTheCardAlmostNeverPass) {
    // A toddler's taps land anywhere on the card: on the numbers, between them, on the close
    // button. A try passes on three right numbers in a row (about 1 in 900 for taps at random
    // with the misses and the close button counted), and three tries end the gate, so one gate
    // in about 320 lets a toddler through: some 5 of these 1500 on average. A gate that kept a
    // try's progress after a wrong number lets through several times as many, one that never
    // ran out of tries or took any three numbers nearly all.
    constexpr int kGates = 1500;
    std::mt19937 random(2024);
    long taps = 0;
    for (int attempt = 0; attempt < kGates; ++attempt) {
        ASSERT_NE(ask(), nullptr);
        Rect card = game.find("ParentalGate/Card")->getComponent<engine::RectTransform>()->rect();
        std::uniform_real_distribution<float> x(card.x, card.x + card.w);
        std::uniform_real_distribution<float> y(card.y, card.y + card.h);
        for (int tap = 0; tap < 200 && gate(); ++tap, ++taps)
            game.tapCanvas({x(random), y(random)});
        game.frame();
        ASSERT_EQ(gate(), nullptr) << "every gate ends: passed, out of tries or closed";
    }
    EXPECT_LE(opened.size(), 10u) << "of " << kGates << " gates, " << taps << " taps";
    for (const std::string& a : opened) EXPECT_EQ(a, kAddress);
}

TEST_F(Gate, WithTheSettingOffAddressesOpenAtOnceAndOnlyWebAddressesEver) {
    struct Case {
        bool gateOn;
        std::string address;
        bool gateShown;
        bool opens;
    };
    const Case cases[] = {
        {false, kAddress, false, true},
        {true, kAddress, true, false},
        {true, "http://example.org/", true, false},
        {false, "mailto:parents@example.org", false, false},
        {true, "mailto:parents@example.org", false, false},
        {true, "file:///etc/passwd", false, false},
        {false, "javascript:alert(1)", false, false},
        {true, "https:///no-host", false, false},
        {false, "https://example.org/a b", false, false},
        {true, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address + (c.gateOn ? " (gate on)" : " (gate off)"));
        opened.clear();
        shell::CommonPrefabHandler::instance->parentalGate = c.gateOn;
        size_t warnings = game.logTexts(engine::LogLevel::Warning).size();
        ParentalGate* g = ask(c.address);
        EXPECT_EQ(g != nullptr, c.gateShown);
        EXPECT_EQ(opened,
                  c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{});
        bool web = c.gateShown || c.opens;
        std::vector<std::string> lines = game.logTexts(engine::LogLevel::Warning);
        ASSERT_EQ(lines.size(), warnings + (web ? 0 : 1));
        if (!web) {
            EXPECT_EQ(lines.back(), "not opening " + c.address + ": not an http(s) address");
        }
        if (g) {
            g->close();
            game.frame();
        }
    }
}
