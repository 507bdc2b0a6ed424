// The pretend phone played as a child plays it: typing on the pad, calling out, hanging up,
// answering a friend who rings in, and letting the phone ring out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "activities/phone/calling/calling.h"
#include "platform/engine/tween.h"
#include "shell/hints.h"
#include "testkit/testkit.h"

using activities::CallingViewCS;

namespace {

// A fresh game on the phone screen for one test, with helpers that tap its buttons and read its
// state. The seed fixes the random choices, so a test repeats exactly. The screen's start time is
// kept because the incoming calls are timed from it.
struct Phone {
    static testkit::GameOptions options(uint64_t seed, testkit::Frames frames) {
        testkit::GameOptions o = testkit::GameOptions::seeded(seed);
        o.frames = frames;
        return o;
    }

    testkit::Game game;
    CallingViewCS* view = nullptr;
    double start = 0;

    // Frames are not captured unless a test asks for them, as the last test does to draw the
    // shake.
    explicit Phone(uint64_t seed = 12345, testkit::Frames frames = testkit::Frames::None)
        : game(options(seed, frames)) {
        game.loadScreen("CallingView");
        view = game.findComponent<CallingViewCS>();
        start = game.now();
    }

    // Taps the picture of a button of the layer that shows it.
    void tap(const std::string& path) {
        engine::GameObject* art = game.find(path + "/Art");
        // A failed ASSERT leaves this helper, not the test that called it, so the test goes on
        // without the tap.
        ASSERT_NE(art, nullptr) << path << " is not on screen";
        game.tap(art->transform().position().xy());
    }
    void key(int index) { tap("Phone/NumberPad/Key" + std::to_string(index)); }
    // Runs until `seconds` after the screen started.
    void until(double seconds) { game.advanceTo(start + seconds); }

    bool padShown() { return view->NumberPad->activeSelf(); }
    bool callingShown() { return view->CallingCanvas->activeSelf(); }
    bool onCallShown() { return view->OnCall->activeSelf(); }
    float tilt() { return view->Vibrateobject->transform().localEulerAngles.z; }
    // The name comes as stored, with any trailing blank. The incoming display puts "is Calling
    // ..." straight after it, so the blank matters there, while the name label is compared with it
    // trimmed.
    std::string caller() { return view->CharsName[static_cast<size_t>(view->currentCharIndex)]; }
    bool handShown() {
        auto* hints = shell::HintHelperCS::instance;
        return hints && hints->HandHint && !hints->HandHint->destroyed();
    }
    // A talking clip loops on the phone's own source.
    bool talking() {
        for (int i = 1; i <= 6; ++i) {
            // Having been played is not enough: the latest playback of a clip must still loop and
            // not be stopped, so a call that was hung up counts as silent.
            auto* s = game.lastPlayed("calling/talk_" + std::to_string(i));
            if (s && !s->stopped && s->loop) return true;
        }
        return false;
    }
};

}  // namespace

TEST(Calling, StartsOnThePadWithTheHandOnTheCallButtonAndTheSpokenHint) {
    Phone p;
    ASSERT_NE(p.view, nullptr);
    EXPECT_TRUE(p.padShown());
    EXPECT_FALSE(p.callingShown());
    EXPECT_FALSE(p.onCallShown());
    ASSERT_TRUE(p.handShown());
    engine::Vec3 hand = shell::HintHelperCS::instance->HandHint->transform().position();
    EXPECT_NEAR(hand.x, 0, 1e-4);
    EXPECT_NEAR(hand.y, -4.46, 1e-4);
    // The whole list is compared, so any extra sound at the start fails the test as well as a
    // missing hint.
    EXPECT_EQ(p.game.soundsPlayed(), std::vector<std::string>{"calling/hint"});
    // The first incoming call is already scheduled at the start; later tests rely on it ringing at
    // 8 s.
    EXPECT_TRUE(p.view->isInvoking("incomingCall"));
    EXPECT_EQ(p.view->CharsSprites.size(), p.view->CharsName.size());
    EXPECT_GE(p.view->CharsSprites.size(), 6u);
    EXPECT_GE(p.view->DialTalking.size(), 3u);
    EXPECT_EQ(p.game.errorCount(), 0u);
}

TEST(Calling, TheDisplayShowsTheLastEightKeys) {
    struct Case {
        std::vector<int> keys;
        std::string shown;
    };
    // Keys 0 to 9 type their digit, 10 types a star and 11 empties the display. In the second row
    // eleven characters, 123456789*0, lose their first three and leave 456789*0. In the last row
    // key 11 wipes everything before it, so just 4 and 2 remain.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "23456789"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}, "456789*0"},
        {{10, 0, 10}, "*0*"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 7}, "00000007"},
        {{5, 6, 11}, ""},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 4, 2}, "42"},
    };
    for (const Case& c : cases) {
        // A new phone for each row keeps beeps and log lines of the row before out of the counts.
        Phone p;
        for (int k : c.keys) p.key(k);
        EXPECT_EQ(p.view->TextNumber->text, c.shown);
        EXPECT_EQ(p.game.soundCount("calling/key_beep"), c.keys.size()) << "one beep a key";
        std::vector<std::string> expected;
        for (int k : c.keys) expected.push_back("Number Tapped : " + std::to_string(k));
        EXPECT_EQ(p.game.logStartingWith("Number Tapped : "), expected);
        EXPECT_TRUE(p.handShown()) << "keys leave the hand in place";
        EXPECT_EQ(p.game.errorCount(), 0u);
    }
}

// Follows an outgoing call through its three layers: pad, calling, on call, then back to the pad.
// Each step checks that the other layers are hidden too, since they share one screen.
TEST(Calling, CallingOutRingsOnceAndTheFriendTalksTwoSecondsLater) {
    Phone p;
    for (int k : {3, 1, 4}) p.key(k);
    p.tap("Phone/NumberPad/CallBtn");
    double called = p.game.now();
    EXPECT_TRUE(p.game.logged("Called"));
    EXPECT_FALSE(p.handShown()) << "the first call takes the hand away";
    EXPECT_TRUE(p.callingShown());
    EXPECT_FALSE(p.padShown());
    // Entries 0 and 1 belong to a call that rings in and entry 2 to one going out; the incoming
    // test expects the reverse.
    EXPECT_FALSE(p.view->CallingChars[0]->activeSelf());
    EXPECT_FALSE(p.view->CallingChars[1]->activeSelf());
    EXPECT_TRUE(p.view->CallingChars[2]->activeSelf());
    EXPECT_EQ(p.view->DialName->text, "Calling " + p.caller() + "...");
    EXPECT_EQ(p.view->callChar->sprite,
              p.view->CharsSprites[static_cast<size_t>(p.view->currentCharIndex)]);
    const headless::PlayedSound* ring = p.game.lastPlayed("calling/ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->loop);

    p.game.advance(0.3);
    EXPECT_NE(p.tilt(), 0.f) << "the phone shakes while it calls";
    // The friend is due 2 s after the call, so the test looks at 1.95 s and again at about 2.05 s.
    p.game.advanceTo(called + 1.95);
    EXPECT_TRUE(p.callingShown());
    EXPECT_FALSE(p.talking());
    p.game.advance(0.1);
    EXPECT_TRUE(p.onCallShown());
    EXPECT_FALSE(p.callingShown());
    EXPECT_FALSE(p.padShown());
    EXPECT_EQ(p.tilt(), 0.f);
    EXPECT_TRUE(p.talking());
    EXPECT_EQ(p.view->charAnim->currentState(),
              "CallingCharAnim " + std::to_string(p.view->currentCharIndex));

    // A tick while the friend talks changes nothing.
    p.until(8.5);
    EXPECT_TRUE(p.onCallShown());
    EXPECT_TRUE(p.talking());

    p.tap("Phone/OnCall/HangupBtn");
    EXPECT_TRUE(p.game.logged("Call End"));
    EXPECT_TRUE(p.padShown());
    EXPECT_FALSE(p.onCallShown());
    EXPECT_FALSE(p.talking());
    EXPECT_EQ(p.view->TextNumber->text, "") << "hanging up empties the display";
    EXPECT_EQ(p.game.errorCount(), 0u);
}

TEST(Calling, TheTalkingFriendOpensAndClosesItsMouthAndShowsItsName) {
    Phone p;
    p.tap("Phone/NumberPad/CallBtn");
    p.game.advance(2.1);
    ASSERT_TRUE(p.onCallShown());
    const std::string who = p.caller();
    auto* face = p.game.find("Phone/OnCall/Talker/Face")->getComponent<engine::SpriteRenderer>();
    std::set<std::string> pictures;
    // Sixty frames give the mouth time to change; the set keeps each picture name once, so exactly
    // two must remain.
    for (int f = 0; f < 60; ++f) {
        pictures.insert(face->sprite->name);
        p.game.frame();
    }
    ASSERT_EQ(pictures.size(), 2u);
    // The set is sorted, so the closed mouth is the name that comes first. The two names may
    // differ in their last character alone, which shows they belong to the same friend.
    std::string open = *pictures.rbegin(), closed = *pictures.begin();
    EXPECT_EQ(closed.substr(0, closed.size() - 1), open.substr(0, open.size() - 1));
    EXPECT_EQ(p.view->CharsSprites[static_cast<size_t>(p.view->currentCharIndex)]->name, closed);
    // Only the caller's name is on the display.
    std::string name = who.substr(0, who.find_last_not_of(' ') + 1);
    int shown = 0;
    for (int j = 0; j < static_cast<int>(p.view->CharsName.size()); ++j) {
        engine::GameObject* n = p.game.find("Phone/OnCall/Talker/Names/Name" + std::to_string(j));
        // The labels of the other friends are not found while hidden, so the count covers the
        // visible ones.
        if (!n) continue;
        ++shown;
        EXPECT_EQ(n->getComponent<engine::WorldText>()->text, name);
    }
    EXPECT_EQ(shown, 1);
}

// The friend's appearance is a delayed ShowAnim call, which hanging up has to cancel. Left
// pending, it would open the talking layer over the pad a second later.
TEST(Calling, HangingUpWithinTwoSecondsNeverShowsTheFriend) {
    Phone p;
    p.tap("Phone/NumberPad/CallBtn");
    p.game.advance(1.0);
    p.tap("Phone/CallingCanvas/Outgoing/HangupBtn");
    EXPECT_FALSE(p.view->isInvoking("ShowAnim"));
    EXPECT_TRUE(p.padShown());
    EXPECT_EQ(p.tilt(), 0.f);
    // At 60 frames a second this is four seconds, well past the moment ShowAnim was due and still
    // before the first incoming call at 8 s.
    for (int f = 0; f < 240; ++f) {
        p.game.frame();
        ASSERT_FALSE(p.onCallShown()) << "frame " << f;
    }
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(p.game.soundCount("calling/talk_" + std::to_string(i)), 0u);
}

// The ticks come every eight seconds: the one at 8 s rings, the one at 16 s hangs up, and the one
// at 24 s rings again. Each is checked 0.05 s before and after, which pins the period as well as
// the order.
TEST(Calling, AnUnansweredCallHangsUpAtTheNextTickAndTheNextRingsEightSecondsLater) {
    Phone p;
    // A digit on the display gives the hang-up something to clear, which the empty text after 16 s
    // confirms.
    p.key(7);
    p.until(7.95);
    EXPECT_TRUE(p.padShown());
    EXPECT_TRUE(p.handShown());
    p.until(8.05);
    EXPECT_TRUE(p.view->inCommingCall);
    EXPECT_FALSE(p.handShown());
    EXPECT_TRUE(p.callingShown());
    EXPECT_TRUE(p.view->CallingChars[0]->activeSelf());
    EXPECT_TRUE(p.view->CallingChars[1]->activeSelf());
    EXPECT_FALSE(p.view->CallingChars[2]->activeSelf());
    EXPECT_EQ(p.view->DialName->text, p.caller() + "is Calling ...");
    const headless::PlayedSound* ring = p.game.lastPlayed("calling/ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->loop);

    p.until(15.95);
    EXPECT_TRUE(p.callingShown()) << "it rings for a whole period";
    EXPECT_FALSE(p.game.lastPlayed("calling/ring")->stopped);
    p.until(16.05);
    EXPECT_EQ(p.game.logCount("Call End"), 1u);
    EXPECT_TRUE(p.padShown());
    EXPECT_FALSE(p.view->inCommingCall);
    EXPECT_TRUE(p.game.lastPlayed("calling/ring")->stopped);
    EXPECT_EQ(p.tilt(), 0.f);
    EXPECT_EQ(p.view->TextNumber->text, "");

    p.until(23.95);
    EXPECT_TRUE(p.padShown());
    p.until(24.05);
    EXPECT_TRUE(p.callingShown());
    EXPECT_TRUE(p.view->inCommingCall);
    // A looping ring counts once for each start, so two rings mean two separate calls.
    EXPECT_EQ(p.game.soundCount("calling/ring"), 2u);
    EXPECT_EQ(p.game.errorCount(), 0u);
}

TEST(Calling, AnsweringStopsTheRingAndTheShakeAndTheTicksWaitForTheHangUp) {
    Phone p;
    p.until(8.3);
    EXPECT_NE(p.tilt(), 0.f);
    p.tap("Phone/CallingCanvas/Incoming/AnswerBtn");
    EXPECT_TRUE(p.game.logged("Call picked"));
    EXPECT_TRUE(p.game.lastPlayed("calling/ring")->stopped);
    EXPECT_TRUE(p.onCallShown());
    EXPECT_TRUE(p.talking());
    EXPECT_EQ(p.tilt(), 0.f);
    EXPECT_TRUE(p.view->onCallPop);
    EXPECT_TRUE(p.view->inCommingCall) << "an answered call stays incoming";
    // Steps of eight seconds would fall at 16, 24 and 32 s here; none of them may end the call or
    // start another ring.
    p.until(40);
    EXPECT_TRUE(p.onCallShown());
    EXPECT_EQ(p.game.logCount("Call End"), 0u);
    EXPECT_EQ(p.game.soundCount("calling/ring"), 1u);

    p.tap("Phone/OnCall/HangupBtn");
    double hungUp = p.game.now();
    EXPECT_TRUE(p.padShown());
    p.game.advance(7.9);
    EXPECT_TRUE(p.padShown());
    // The eight seconds count from the hang-up, not from the start of the screen.
    p.game.advanceTo(hungUp + 8.05);
    EXPECT_TRUE(p.callingShown()) << "the cycle starts again at the hang-up";
}

// Hanging up on a ringing call must not pass through the answered state: no friend talks and no
// "Call picked" is logged.
TEST(Calling, DecliningAnIncomingCallGoesBackToThePad) {
    Phone p;
    p.until(8.2);
    p.tap("Phone/CallingCanvas/Incoming/HangupBtn");
    EXPECT_TRUE(p.padShown());
    EXPECT_FALSE(p.view->inCommingCall);
    EXPECT_TRUE(p.game.lastPlayed("calling/ring")->stopped);
    EXPECT_FALSE(p.talking());
    EXPECT_EQ(p.game.logCount("Call picked"), 0u);
}

// Calls the method directly, because the answer button is not on screen in either state, idle or
// dialling. Sounds and log lines are compared with their counts just before, since dialling has
// already added some.
TEST(Calling, AcceptCallDoesNothingUnlessACallRingsIn) {
    for (bool dialling : {false, true}) {
        Phone p;
        if (dialling) p.tap("Phone/NumberPad/CallBtn");
        size_t sounds = p.game.soundsPlayed().size();
        size_t lines = p.game.log().size();
        bool pad = p.padShown(), calling = p.callingShown();
        p.view->AcceptCall();
        EXPECT_EQ(p.game.soundsPlayed().size(), sounds);
        EXPECT_EQ(p.game.log().size(), lines);
        EXPECT_EQ(p.padShown(), pad);
        EXPECT_EQ(p.callingShown(), calling);
        EXPECT_FALSE(p.onCallShown());
        // Dialling has raised onCallPop before the call and the idle phone has not, so the flag
        // must keep the value it had.
        EXPECT_EQ(p.view->onCallPop, dialling);
    }
}

// Stopping the shake ends all tweens, not just the phone's. The backdrop is given an unrelated
// move to show this, so code that calls stopVibrate must expect other motion on the screen to stop
// as well.
TEST(Calling, StopVibrateEndsEveryTweenOfTheGame) {
    Phone p;
    auto& tw = p.game.engine().tweens();
    engine::GameObject* backdrop = p.game.find("Backdrop");
    // At 100 s the move is far from done at 8.3 s, so only stopVibrate can be what ends it.
    engine::TweenHandle drift = tw.move(*backdrop, {0, 1, 10}, 100);
    p.until(8.3);
    // Both tweens must be alive first, or a count of zero afterwards would prove nothing.
    ASSERT_TRUE(tw.isTweening(*p.view->Vibrateobject));
    ASSERT_TRUE(drift.isActive());
    p.view->stopVibrate();
    EXPECT_EQ(tw.count(), 0u);
    EXPECT_FALSE(drift.isActive());
    EXPECT_EQ(p.view->Vibrateobject->transform().localEulerAngles, engine::Vec3(0, 0, 0));
    // An unchanged height a second later shows that the backdrop froze where it was.
    float y = backdrop->transform().localPosition.y;
    p.game.advance(1);
    EXPECT_EQ(backdrop->transform().localPosition.y, y);
}

// All twelve phones dial 555, so a friend derived from the number would give one entry in the set.
// Three or more show that the choice follows the seed.
TEST(Calling, TheFriendIsChosenAtRandomWhateverTheNumber) {
    std::set<int> friends;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Phone p(seed);
        for (int k : {5, 5, 5}) p.key(k);
        p.tap("Phone/NumberPad/CallBtn");
        friends.insert(p.view->currentCharIndex);
    }
    EXPECT_GE(friends.size(), 3u);
}

// The shake turns the whole phone by small angles, through upright and back, every frame: the
// painter's sampler meets every tiny turn there (the sanitizer build watches its reads).
TEST(Calling, TheRingingPhoneShakesWhileEveryFrameIsDrawn) {
    Phone p(12345, testkit::Frames::Captured);
    ASSERT_TRUE(p.game.drawing()) << p.game.drawingError();
    p.key(7);
    p.until(8.05);
    ASSERT_TRUE(p.view->inCommingCall);
    // Turned on after the ring has begun, so that the frames drawn one by one are those of the
    // shaking phone.
    p.game.backend().setRenderEveryFrame(true);
    // Both bounds start at upright, so the test needs a swing below -1 and another above 1;
    // shaking to one side fails. The 240 frames end near 12 s, before the unanswered call hangs up
    // at 16 s.
    float least = 0, most = 0;
    for (int i = 0; i < 240; ++i) {
        p.game.frame();
        least = std::min(least, p.tilt());
        most = std::max(most, p.tilt());
    }
    EXPECT_LT(least, -1.f);
    EXPECT_GT(most, 1.f);
    testkit::Image shot = p.game.shot();
    EXPECT_EQ(shot.width, 1080);
    EXPECT_EQ(p.game.errorCount(), 0u);
}
