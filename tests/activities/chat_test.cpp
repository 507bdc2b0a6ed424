// The emoji chat played as a child plays it: taps on the emoji of the picker where they lie, the
// page buttons, the phone's answer a second after each send, and the bubbles moving up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "activities/phone/chat/chat.h"
#include "platform/engine/animator.h"
#include "platform/engine/ui.h"
#include "shell/hints.h"
#include "testkit/testkit.h"

using activities::ChatBoxCS;
using activities::ChatViewCS;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60;

class Chat : public ::testing::Test {
protected:
    testkit::Game game;
    ChatViewCS* view = nullptr;
    double start = 0;

    void SetUp() override {
        game.loadScreen("ChatView");
        view = game.findComponent<ChatViewCS>();
        ASSERT_NE(view, nullptr);
        start = game.now();
    }

    engine::GameObject& slotPicture(int slot) {
        return *view->SelectEmoji[static_cast<size_t>(slot)];
    }
    const engine::SpriteRenderer& slotImage(int slot) {
        return *slotPicture(slot).getComponent<engine::SpriteRenderer>();
    }
    /// Taps the emoji of a picker slot where the child sees it; returns the time of the frame
    /// that took the tap (the release, which clicks).
    double tapSlot(int slot) {
        game.tap(slotPicture(slot).transform().position().xy());
        return game.now();
    }
    /// Taps the middle of a widget (the screen's pixels are the canvas's in the tests).
    void tapWidget(const engine::GameObject& widget) {
        engine::Rect r = widget.getComponent<engine::RectTransform>()->rect();
        game.tapScreen({r.x + r.w / 2, r.y + r.h / 2});
    }
    void tapPrev() { tapWidget(*view->BtnPrev); }
    void tapNext() { tapWidget(*view->BtnNext); }
    void advanceTo(double t) { game.advance(t - game.now()); }

    ChatBoxCS& box(size_t i) { return *view->ChatBoxes[i]->getComponent<ChatBoxCS>(); }
    Vec2 boxAt(size_t i) { return view->ChatBoxes[i]->transform().position().xy(); }
    /// The emoji index a bubble shows, read from its display's animator state "EmojiAnim N".
    int boxEmoji(size_t i) {
        const std::string& state = box(i).EmojiObj->animCtrl->currentState();
        const std::string prefix = "EmojiAnim ";
        if (state.rfind(prefix, 0) != 0) return -1;
        return std::stoi(state.substr(prefix.size())) - 1;
    }
    bool fromChild(size_t i) { return box(i).objChar->sprite == box(i).CharSprites[0]; }

    /// The chat's lines from entry `mark` of the log on (the analytics lines left out).
    std::vector<std::string> logSince(size_t mark) {
        std::vector<std::string> out;
        const auto& lines = game.log();
        for (size_t i = mark; i < lines.size(); ++i)
            if (lines[i].level == engine::LogLevel::Info && lines[i].text.rfind("LogEvent", 0) != 0)
                out.push_back(lines[i].text);
        return out;
    }
    size_t mark() { return game.log().size(); }
    /// The emoji indices of the lines "selectedEmoji..." (child) or "...Computer..." (phone).
    std::vector<int> sent(bool phone) {
        const std::string prefix = phone ? "selectedEmoji  Computer  " : "selectedEmoji   ";
        std::vector<int> out;
        for (const auto& l : game.log())
            if (l.text.rfind(prefix, 0) == 0)
                out.push_back(std::stoi(l.text.substr(prefix.size())));
        return out;
    }
    std::vector<double> sentTimes(bool phone) {
        const std::string prefix = phone ? "selectedEmoji  Computer  " : "selectedEmoji   ";
        std::vector<double> out;
        for (const auto& l : game.log())
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.time);
        return out;
    }
    /// True when exactly one sound has played since `before` sounds, and it was a tap.
    bool oneTapSince(size_t before) {
        std::vector<std::string> sounds = game.soundsPlayed();
        return sounds.size() == before + 1 && sounds.back().rfind("common/tap", 0) == 0;
    }
    bool handShown() {
        auto* hints = shell::HintHelperCS::instance;
        return hints && hints->HandHint && !hints->HandHint->destroyed();
    }
    std::string chatSound(int emoji) {
        return std::string("chat/emoji_") + (emoji < 10 ? "0" : "") + std::to_string(emoji);
    }
};

}  // namespace

TEST_F(Chat, StartsOnPageOneWithTheSpokenHintAndTheHandOnTheFirstEmoji) {
    EXPECT_EQ(view->Page, 1);
    EXPECT_EQ(view->maxpage, 3);
    EXPECT_FALSE(view->BtnPrev->activeSelf());
    EXPECT_TRUE(view->BtnNext->activeSelf());
    ASSERT_EQ(view->SelectEmoji.size(), 8u);
    ASSERT_EQ(view->EmojiSprites.size(), 18u);
    ASSERT_EQ(view->ChatSound.size(), 18u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(slotImage(i).sprite, view->EmojiSprites[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(slotImage(i).color.a, 1) << i;
    }
    // The start pages to page 1 as the previous-page button would, with its tap.
    EXPECT_EQ(logSince(0), (std::vector<std::string>{"BtnClick", "Page = 1"}));
    std::vector<std::string> sounds = game.soundsPlayed();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].rfind("common/tap", 0), 0u);
    EXPECT_EQ(sounds[1], "chat/hint");

    ASSERT_TRUE(handShown());
    Vec2 hand = shell::HintHelperCS::instance->HandHint->transform().position().xy();
    EXPECT_NEAR(hand.x, -2.22f, 1e-5);
    EXPECT_NEAR(hand.y, -2.7f, 1e-5);
    EXPECT_TRUE(view->ChatBoxes.empty());
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Chat, PageButtonsWalkThroughThreePagesAndHideAtTheEnds) {
    struct Step {
        bool next;
        int page;
        const char* logged;
        int firstEmoji;
    };
    const Step steps[] = {
        {true, 2, "next", 8}, {true, 3, "next", 16}, {false, 2, "prev", 8}, {false, 1, "prev", 0}};
    const engine::Rect prevSpot = view->BtnPrev->getComponent<engine::RectTransform>()->rect();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        size_t sounds = game.soundsPlayed().size(), t = mark();
        s.next ? tapNext() : tapPrev();
        EXPECT_EQ(view->Page, s.page);
        EXPECT_EQ(logSince(t), (std::vector<std::string>{"BtnClick", s.logged,
                                                         "Page = " + std::to_string(s.page)}));
        EXPECT_TRUE(oneTapSince(sounds));
        EXPECT_EQ(view->BtnPrev->activeSelf(), s.page != 1);
        EXPECT_EQ(view->BtnNext->activeSelf(), s.page != 3);
        for (int i = 0; i < 8; ++i) {
            int k = s.firstEmoji + i;
            EXPECT_EQ(slotImage(i).color.a, k < 18 ? 1 : 0) << i;
            // An empty slot keeps the picture of the page before and is only made see-through.
            const size_t shown = static_cast<size_t>(k < 18 ? k : k - 8);
            EXPECT_EQ(slotImage(i).sprite, view->EmojiSprites[shown]) << i;
        }
    }
    // A hidden button takes no tap.
    size_t t = mark();
    game.tapScreen({prevSpot.x + prevSpot.w / 2, prevSpot.y + prevSpot.h / 2});
    EXPECT_TRUE(logSince(t).empty());
    EXPECT_EQ(view->Page, 1);
}

TEST_F(Chat, PagingPastEitherEndChangesNothingButStillTaps) {
    struct Case {
        int page;
        int index;
    };
    for (Case c : {Case{1, 0}, Case{3, 1}}) {
        while (view->Page < c.page) tapNext();
        size_t sounds = game.soundsPlayed().size(), t = mark();
        view->NextPrevBtn(c.index);
        EXPECT_EQ(view->Page, c.page);
        EXPECT_EQ(logSince(t),
                  (std::vector<std::string>{"BtnClick", "Page = " + std::to_string(c.page)}));
        EXPECT_TRUE(oneTapSince(sounds));
        EXPECT_EQ(view->BtnPrev->activeSelf(), c.page != 1);
        EXPECT_EQ(view->BtnNext->activeSelf(), c.page != 3);
    }
}

TEST_F(Chat, ASendShowsTheChildsBubbleAndThePhoneAnswersOneSecondLater) {
    double sentAt = tapSlot(3);
    EXPECT_EQ(view->selectedEmoji, 3);
    EXPECT_EQ(sent(false), std::vector<int>{3});
    EXPECT_FALSE(handShown());
    ASSERT_EQ(view->ChatBoxes.size(), 1u);
    EXPECT_TRUE(fromChild(0));
    EXPECT_EQ(boxEmoji(0), 3);
    EXPECT_EQ(boxAt(0).x, box(0).posLeft.x);
    EXPECT_EQ(boxAt(0).y, box(0).posLeft.y);
    EXPECT_EQ(box(0).EmojiObj->transform().localPosition.xy().x, box(0).EmojiPosLeft.x);
    EXPECT_EQ(box(0).EmojiObj->sR->color.a, 1);
    EXPECT_EQ(game.soundsPlayed().back(), chatSound(3));
    EXPECT_TRUE(view->isInvoking());

    advanceTo(sentAt + 1 - kFrame);
    EXPECT_EQ(view->ChatBoxes.size(), 1u);
    EXPECT_TRUE(sent(true).empty());
    game.frame();
    ASSERT_EQ(sent(true).size(), 1u);
    EXPECT_NEAR(sentTimes(true)[0] - sentTimes(false)[0], 1, 1e-6);
    const int answer = sent(true)[0];
    EXPECT_EQ(view->selectedEmoji, answer);
    ASSERT_EQ(view->ChatBoxes.size(), 2u);
    EXPECT_TRUE(fromChild(0));
    EXPECT_FALSE(fromChild(1));
    EXPECT_EQ(boxEmoji(1), answer);
    EXPECT_EQ(game.soundsPlayed().back(), chatSound(answer));
    // The newest at its side's place, the child's one row higher.
    EXPECT_EQ(boxAt(1).x, box(1).posRight.x);
    EXPECT_EQ(boxAt(1).y, box(1).posRight.y);
    EXPECT_EQ(box(1).EmojiObj->transform().localPosition.xy().x, box(1).EmojiPosRight.x);
    EXPECT_NEAR(boxAt(0).x, box(0).posLeft.x, 1e-5);
    EXPECT_NEAR(boxAt(0).y, box(0).posLeft.y + 3, 1e-5);
    EXPECT_FALSE(view->isInvoking());
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Chat, EverySlotOfEveryPageSendsItsEmojiWithItsSoundAndAnimation) {
    struct Case {
        int page, slot, emoji;
    };
    const Case cases[] = {{1, 0, 0}, {1, 7, 7}, {2, 0, 8}, {2, 7, 15}, {3, 0, 16}, {3, 1, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emoji);
        while (view->Page < c.page) tapNext();
        size_t m = mark();
        double t = tapSlot(c.slot);
        EXPECT_EQ(logSince(m).front(), "selectedEmoji   " + std::to_string(c.emoji));
        EXPECT_EQ(game.soundsPlayed().back(), chatSound(c.emoji));
        EXPECT_EQ(box(view->ChatBoxes.size() - 1).EmojiObj->animCtrl->currentState(),
                  "EmojiAnim " + std::to_string(c.emoji + 1));
        advanceTo(t + 1.1);
    }
}

TEST_F(Chat, TheEmptySlotsOfTheLastPageTakeNoTap) {
    tapNext();
    tapNext();
    size_t sounds = game.soundsPlayed().size();
    size_t t = mark();
    for (int slot = 2; slot < 8; ++slot) tapSlot(slot);
    game.advance(1.5);
    EXPECT_TRUE(logSince(t).empty());
    EXPECT_EQ(game.soundsPlayed().size(), sounds);
    EXPECT_TRUE(view->ChatBoxes.empty());
    EXPECT_FALSE(view->isInvoking());
    // The hand keeps waiting for a real send.
    EXPECT_TRUE(handShown());
}

TEST_F(Chat, TheThirdBubbleMakesTheFirstGoAndTheHandNeverComesBack) {
    double first = tapSlot(0);
    advanceTo(first + 1.2);
    // Two bubbles up and the hand gone: from here on the screen holds as many objects.
    const size_t objects = game.world().objectCount();
    engine::Ref<engine::GameObject> oldest = view->ChatBoxes[0];
    engine::Ref<engine::GameObject> second = view->ChatBoxes[1];
    Vec2 secondWas = second->transform().position().xy();

    // Gone by the end of the frame of the send.
    double third = tapSlot(5);
    EXPECT_FALSE(oldest);
    ASSERT_EQ(view->ChatBoxes.size(), 2u);
    EXPECT_EQ(view->ChatBoxes[0].get(), second.get());
    EXPECT_NEAR(second->transform().position().y, secondWas.y + 3, 1e-5);
    EXPECT_EQ(second->transform().position().x, secondWas.x);
    EXPECT_TRUE(fromChild(1));
    EXPECT_EQ(boxEmoji(1), 5);
    EXPECT_EQ(game.world().objectCount(), objects);

    advanceTo(third + 1.2);
    EXPECT_FALSE(fromChild(1));
    EXPECT_TRUE(fromChild(0));
    EXPECT_EQ(boxEmoji(0), 5);
    EXPECT_EQ(game.world().objectCount(), objects);
    EXPECT_FALSE(handShown());
}

TEST_F(Chat, ABurstOfTapsBringsAsManyAnswersEachASecondAfterItsSend) {
    const int slots[] = {1, 4, 6, 2, 7};
    tapSlot(slots[0]);
    tapSlot(slots[1]);
    const size_t objects = game.world().objectCount();
    for (int slot : {slots[2], slots[3], slots[4]}) tapSlot(slot);
    // Five sends in ten frames: the two newest are the child's last two.
    EXPECT_EQ(sent(false), (std::vector<int>{1, 4, 6, 2, 7}));
    ASSERT_EQ(view->ChatBoxes.size(), 2u);
    EXPECT_TRUE(fromChild(0));
    EXPECT_TRUE(fromChild(1));
    EXPECT_EQ(boxEmoji(0), 2);
    EXPECT_EQ(boxEmoji(1), 7);
    EXPECT_EQ(game.world().objectCount(), objects);

    game.advance(1.5);
    std::vector<double> sends = sentTimes(false), answers = sentTimes(true);
    ASSERT_EQ(answers.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(answers[i] - sends[i], 1, 1e-6) << i;
    // Each answer pushed the stack up in arrival order: the last two answers stay.
    std::vector<int> phone = sent(true);
    ASSERT_EQ(view->ChatBoxes.size(), 2u);
    EXPECT_FALSE(fromChild(0));
    EXPECT_FALSE(fromChild(1));
    EXPECT_EQ(boxEmoji(0), phone[3]);
    EXPECT_EQ(boxEmoji(1), phone[4]);
    EXPECT_NEAR(boxAt(0).y, box(0).posRight.y + 3, 1e-5);
    EXPECT_NEAR(boxAt(1).y, box(1).posRight.y, 1e-5);
    EXPECT_EQ(game.world().objectCount(), objects);
    // After the tap and the hint of the start: every send's sound, then every answer's.
    std::vector<std::string> expected = {chatSound(1), chatSound(4), chatSound(6), chatSound(2),
                                         chatSound(7)};
    for (int e : phone) expected.push_back(chatSound(e));
    std::vector<std::string> sounds = game.soundsPlayed();
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + 2, sounds.end()), expected);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Chat, ThePhoneAnswersAtRandomFromAllEighteen) {
    std::set<int> answers;
    tapSlot(0);
    game.advance(1.05);
    const size_t objects = game.world().objectCount();
    for (int i = 0; i < 40; ++i) {
        double t = tapSlot(i % 8);
        advanceTo(t + 1.05);
    }
    for (int e : sent(true)) {
        EXPECT_GE(e, 0);
        EXPECT_LT(e, 18);
        answers.insert(e);
    }
    EXPECT_EQ(sent(true).size(), 41u);
    // Random, not stuck: most of the eighteen come up in forty-one answers.
    EXPECT_GT(answers.size(), 10u);
    EXPECT_EQ(game.world().objectCount(), objects);
}
