// Named calls: delayed and repeating calls by method name.
#include <gtest/gtest.h>

#include "testkit/testkit.h"

namespace {

// Methods are reached by name only after bind() has tied the name to them, which the constructor
// does before a test can schedule anything. Each call logs its name and frame, so the tests
// compare order and timing together.
struct Caller : engine::Script<Caller> {
    std::vector<std::string> calls;
    Caller() {
        bind("GenerateLevel", &Caller::generateLevel);
        bind("Tick", &Caller::tick);
        bind("Stop", &Caller::stop);
    }
    void generateLevel() { calls.push_back("GenerateLevel@" + frame()); }
    void tick() { calls.push_back("Tick@" + frame()); }
    // Without a name, cancelInvoke() drops every waiting call of this component. Here it runs from
    // inside such a call.
    void stop() { cancelInvoke(); }
    std::string frame() { return std::to_string(engine().time().frameCount()); }
};

}  // namespace

TEST(Scheduler, DelayedCallRunsInTheExactFrame) {
    testkit::Game game(testkit::GameOptions::bare());
    auto& c = game.world().createObject("M").addComponent<Caller>();
    c.invoke("GenerateLevel", 2);
    EXPECT_TRUE(c.isInvoking("GenerateLevel"));
    // Two seconds are 120 frames, so this stops one frame short of the call.
    game.frames(119);
    EXPECT_TRUE(c.calls.empty());
    game.frame();
    EXPECT_EQ(c.calls, std::vector<std::string>{"GenerateLevel@120"});
    // A call that does not repeat leaves the schedule once it has run.
    EXPECT_FALSE(c.isInvoking());
}

TEST(Scheduler, RepeatingCallsAndOrderWithinAFrame) {
    testkit::Game game(testkit::GameOptions::bare());
    auto& c = game.world().createObject("M").addComponent<Caller>();
    // The first number is the delay and the second the interval: 0.5 and 0.5 give frames 30, 60
    // and 90.
    c.invokeRepeating("Tick", 0.5f, 0.5f);
    c.invoke("GenerateLevel", 1);  // due together with the second tick, made later
    game.advance(1.5);
    // In frame 60 both calls are due, and the one made first runs first, although it has already
    // run once before.
    EXPECT_EQ(c.calls,
              (std::vector<std::string>{"Tick@30", "Tick@60", "GenerateLevel@60", "Tick@90"}));
}

TEST(Scheduler, CancelInvokeIsPerComponent) {
    testkit::Game game(testkit::GameOptions::bare());
    auto& a = game.world().createObject("A").addComponent<Caller>();
    auto& b = game.world().createObject("B").addComponent<Caller>();
    a.invoke("Tick", 1);
    a.invoke("GenerateLevel", 1);
    b.invoke("Tick", 1);
    // Takes both of a's calls and leaves b's, which has the same name as one of them.
    a.cancelInvoke();
    EXPECT_FALSE(a.isInvoking());
    EXPECT_TRUE(b.isInvoking("Tick"));
    a.invoke("Tick", 1);
    a.invoke("GenerateLevel", 1);
    // With a name, only the calls of that name go; GenerateLevel still runs in frame 60.
    a.cancelInvoke("Tick");
    EXPECT_FALSE(a.isInvoking("Tick"));
    EXPECT_TRUE(a.isInvoking("GenerateLevel"));
    game.advance(1);
    EXPECT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(a.calls, std::vector<std::string>{"GenerateLevel@60"});
}

TEST(Scheduler, CallsSurviveDeactivationAndDieWithTheComponent) {
    testkit::Game game(testkit::GameOptions::bare());
    auto& a = game.world().createObject("A").addComponent<Caller>();
    a.invoke("Tick", 0.5f);
    // Unlike routines, which end on deactivation, a named call stays due and runs on the inactive
    // object.
    a.gameObject().setActive(false);
    game.advance(0.5);
    EXPECT_EQ(a.calls.size(), 1u);

    auto& b = game.world().createObject("B").addComponent<Caller>();
    b.invoke("Tick", 0.5f);
    // Destroyed before its call is due; the count of 0 below shows that the call is dropped and
    // not kept waiting.
    game.world().destroy(b.gameObject());
    game.advance(1);
    EXPECT_EQ(game.engine().scheduler().count(), 0u);
}

TEST(Scheduler, UnknownNameIsOneErrorLine) {
    testkit::Game game(testkit::GameOptions::bare());
    auto& a = game.world().createObject("A").addComponent<Caller>();
    // Neither name is bound. Each request gives one error line, the repeating one too, and leaves
    // nothing scheduled.
    a.invoke("NoSuchMethod", 0.1f);
    a.invokeRepeating("AlsoMissing", 0, 1);
    game.advance(1);
    EXPECT_EQ(game.errorCount(), 2u);
    EXPECT_FALSE(a.isInvoking());
}

TEST(Scheduler, ACallMayCancelCallsDueInTheSameFrame) {
    testkit::Game game(testkit::GameOptions::bare());
    auto& a = game.world().createObject("A").addComponent<Caller>();
    // Both calls are due in frame 60. Stop was made first, so it runs first and must take Tick
    // away although Tick's time has already come.
    a.invoke("Stop", 1);
    a.invoke("Tick", 1);
    // Goes a little past one second, so that an empty list means cancelled and not merely still
    // waiting.
    game.advance(1.1);
    EXPECT_TRUE(a.calls.empty());
}
