// The music composer played as a child plays it: keys tapped where they lie, the kind switch, a
// tune played in a loop a note a second, notes removed and the row cleared, the hand hint.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "activities/creative/music_composer/music_composer.h"
#include "shell/data_manager.h"
#include "shell/hints.h"
#include "testkit/testkit.h"

using activities::MusicalNotesCS;
using activities::NotesFabCS;
using engine::Vec2;
using engine::Vec3;

namespace {

// Where the keys and buttons lie on the screen.
Vec2 keyAt(int k) {
    // The six keys lie 1.19 apart and centred on x = 0: key 0 is at -2.975 and key 5 at -2.975 +
    // 5.95 = 2.975.
    return {-2.975f + 1.19f * static_cast<float>(k), -4.58f};
}
const Vec2 kIconNotes{-2.55f, -2.98f};
const Vec2 kIconAnimal{-1.35f, -2.98f};
const Vec2 kPlay{1.1f, -2.98f};
const Vec2 kReset{2.6f, -2.98f};
const Vec2 kEmptyWater{0, 5.5f};

// Both clip tables are in key order: entry k is what key k must sound, so they have to follow the
// order of keyAt.
const char* const kNoteClips[6] = {"note_c5", "note_d5", "note_e5",
                                   "note_f5", "note_g5", "note_a5"};
const char* const kAnimalClips[6] = {"animal_1_whale", "animal_2_frog",    "animal_3_duck",
                                     "animal_4_fish",  "animal_5_dolphin", "animal_6_bird"};

class MusicComposer : public ::testing::Test {
protected:
    testkit::Game game;

    void SetUp() override {
        game.loadScreen("MusicalNotes");
        // A fatal failure here makes gtest skip the test body, so the tests can dereference the
        // composer through cs() without checking it again.
        ASSERT_NE(composer(), nullptr);
    }

    MusicalNotesCS* composer() { return game.findComponent<MusicalNotesCS>(); }
    MusicalNotesCS& cs() { return *composer(); }
    /// Taps and returns the time of the frame that took the press, as the log and the sound
    /// recorder stamp it (`now()` has moved on to the frame's end).
    double tapAt(Vec2 p) {
        game.press(p);
        // Read between press and release, so that time spent on the release stays out of the
        // result. Taking one frame off turns the end of the press frame into its stamp.
        double pressed = game.now() - 1.0 / 60;
        game.release();
        return pressed;
    }
    double tapKey(int k) { return tapAt(keyAt(k)); }
    /// Runs up to and including the frame stamped `t`.
    void advanceTo(double t) { game.advance(t + 1.0 / 60 - game.now() + 1e-9); }

    /// The composer's own clips that played, with when, in order.
    std::vector<std::pair<double, std::string>> tune() {
        std::vector<std::pair<double, std::string>> out;
        const std::string group = "music_composer/";
        for (const auto& s : game.backend().recorder().played()) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. Tap sounds from "common/" drop out, and "music_composer/note_c5" is
            // kept as "note_c5".
            if (s.clip.rfind(group, 0) == 0)
                out.emplace_back(s.startedAt, s.clip.substr(group.size()));
        }
        return out;
    }
    int taps() {
        int n = 0;
        for (const std::string& s : game.soundsPlayed()) n += s.rfind("common/tap", 0) == 0;
        return n;
    }
    // Counts whole-line matches over the log so far, so the numbers add up through a test, and the
    // two spaces in texts such as "Scale  Reset" matter.
    int logged(const std::string& text) {
        int n = 0;
        for (const auto& l : game.log()) n += l.text == text;
        return n;
    }
    engine::GameObject* hand() { return shell::HintHelperCS::instance->HandHint.get(); }
    // Returns all three coordinates because the parked button is recognised by its full position,
    // z included. It moves with the last note, so ask again before each tap.
    Vec3 removeButton() { return cs().RemoveBtn->transform().position(); }
    engine::GameObject& note(size_t i) { return *cs().NotesList.at(i); }
    NotesFabCS& fab(size_t i) { return *note(i).getComponent<NotesFabCS>(); }
    float scaleOf(const std::string& name) { return game.find(name)->transform().localScale.x; }
    void addNotes(int count) {
        // The keys go round in order, so twenty notes are three full rounds and then keys 0 and 1.
        // Every tap also sounds its clip, so tests take their sound counts afterwards.
        for (int i = 0; i < count; ++i) tapKey(i % 6);
    }
};

void expectAt(Vec3 got, Vec2 want) {
    // Compares x and y within a small tolerance; z is ignored.
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
}

}  // namespace

TEST_F(MusicComposer, OpensOnNotesStoppedWithTheHandOnTheFirstKey) {
    // Kind 2 is the notes and kind 1 the animals. The icon of the chosen kind stands at full size
    // and the other at 0.9.
    EXPECT_EQ(cs().CurrentType, 2);
    EXPECT_EQ(cs().AuddioBtnAnimate->currentState(), "NoteKeys");
    EXPECT_FLOAT_EQ(scaleOf("IconAnimal"), 0.9f);
    EXPECT_FLOAT_EQ(scaleOf("IconNotes"), 1);
    EXPECT_EQ(cs().sRPlay->sprite, cs().BtnList[0]);
    // One tap sound has already played when the screen is open. Later tests that expect a total of
    // 1 are counting this one.
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(logged("Scale  PlayPause"), 1);
    EXPECT_FALSE(cs().isInvoking("PlaySound"));
    EXPECT_TRUE(shell::DataManager::instance->TouchedEnabled);
    ASSERT_NE(hand(), nullptr);
    expectAt(hand()->transform().position(), {-2.98f, -4.58f});
    // Nothing to remove: the button waits out of sight.
    EXPECT_EQ(removeButton(), (Vec3{-50, -50, -50}));
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(MusicComposer, EveryKeyAddsItsOwnSoundAndLookInEitherKind) {
    struct Case {
        int kind;
        Vec2 icon;
        const char* const* clips;
        const char* keys;
    };
    // The animals come first because the screen opens on the notes: this way both passes make a
    // real switch, there and back.
    for (const Case& c : {Case{1, kIconAnimal, kAnimalClips, "AnimalKeys"},
                          Case{2, kIconNotes, kNoteClips, "NoteKeys"}}) {
        SCOPED_TRACE(c.kind);
        // Emptying the row first lets key k create note k, so one index serves for the key, the
        // note, its position and its colour or sprite.
        tapAt(kReset);
        tapAt(c.icon);
        EXPECT_EQ(cs().AuddioBtnAnimate->currentState(), c.keys);
        for (int k = 0; k < 6; ++k) {
            size_t before = tune().size();
            double pressed = tapKey(k);
            // Stops the test before note(k) is read, since the checks below index the row by k.
            ASSERT_EQ(cs().NotesList.size(), static_cast<size_t>(k + 1));
            ASSERT_EQ(tune().size(), before + 1);
            EXPECT_EQ(tune().back().second, c.clips[k]);
            // Exact equality on purpose: the clip must start on the very frame that took the
            // press, not one frame later.
            EXPECT_DOUBLE_EQ(tune().back().first, pressed);
            EXPECT_EQ(cs().AudioList.back()->name, std::string("music_composer/") + c.clips[k]);
            expectAt(note(k).transform().position(), cs().positions[static_cast<size_t>(k)]);
            NotesFabCS& f = fab(static_cast<size_t>(k));
            // A note keeps its front picture white and takes the key's colour behind it. An animal
            // replaces the main sprite and hides the front one by clearing its colour.
            if (c.kind == 2) {
                EXPECT_EQ(f.sR->color, cs().notesColor[static_cast<size_t>(k)]);
                EXPECT_EQ(f.FrontSprite->color, engine::Color::white());
            } else {
                EXPECT_EQ(f.sR->sprite, cs().AnimalSprites[static_cast<size_t>(k)]);
                EXPECT_EQ(f.FrontSprite->color, engine::Color::clear());
            }
            // The log is not emptied between passes, so each key has pulsed once after the animal
            // pass and twice after the notes pass.
            EXPECT_EQ(logged("Scale  Notes_" + std::to_string(k + 1)), c.kind == 1 ? 1 : 2);
        }
    }
    // Notes grow in from nothing over half a second; the remove button floats over the last.
    double pressed = tapKey(0);
    // The last pass left six notes in the row, so the extra one has index 6.
    EXPECT_LT(note(6).transform().localScale.x, 0.3f);
    advanceTo(pressed + 0.5);
    EXPECT_FLOAT_EQ(note(6).transform().localScale.x, 1);
    expectAt(removeButton(), cs().positions[6] + Vec2{0, 0.7f});
}

TEST_F(MusicComposer, PlaysTheRowInALoopOneNoteASecondAndResumesWherePaused) {
    tapKey(0);
    tapKey(2);
    tapKey(4);
    // The three taps above have already sounded their clips, so playback is counted from here.
    size_t before = tune().size();
    double pressed = tapAt(kPlay);
    EXPECT_EQ(cs().sRPlay->sprite, cs().BtnList[1]);
    // The first note comes 0.1 s after the press and the rest a second apart: 0.1, 1.1, 2.1, 3.1
    // and 4.1 make five, with the wrap to the first note at 3.1.
    advanceTo(pressed + 4.1);
    auto played = tune();
    ASSERT_EQ(played.size(), before + 5);
    const char* want[] = {"note_c5", "note_e5", "note_g5", "note_c5", "note_e5"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(played[before + i].first, pressed + 0.1 + static_cast<double>(i), 1e-6) << i;
        EXPECT_EQ(played[before + i].second, want[i]) << i;
    }
    // The sounding note pulses: below full size a quarter second in.
    advanceTo(pressed + 5.1 + 0.25);
    // The beat at 5.1 is the sixth, index 5 % 3 = 2, so the g5 note is the one shrunk while note 0
    // has its full size back.
    EXPECT_LT(note(2).transform().localScale.x, 0.95f);
    EXPECT_FLOAT_EQ(note(0).transform().localScale.x, 1);

    double paused = tapAt(kPlay);
    EXPECT_EQ(cs().sRPlay->sprite, cs().BtnList[0]);
    EXPECT_FALSE(cs().isInvoking("PlaySound"));
    size_t count = tune().size();
    // Three seconds would hold several beats if the repeating call had survived the pause.
    advanceTo(paused + 3);
    EXPECT_EQ(tune().size(), count);
    double resumed = tapAt(kPlay);
    advanceTo(resumed + 0.1);
    EXPECT_EQ(tune().back().second, "note_c5");  // after g5, not from the start again
    EXPECT_NEAR(tune().back().first, resumed + 0.1, 1e-6);
}

TEST_F(MusicComposer, AnEmptyRowKeepsTheLoopRunningForNotesAddedLater) {
    double pressed = tapAt(kPlay);
    // The beats at 0.1, 1.1 and 2.1 find no notes and pass in silence, yet the repeating call has
    // to go on.
    advanceTo(pressed + 2.5);
    EXPECT_TRUE(tune().empty());
    tapKey(5);
    tapKey(3);
    // Taken after the two taps, which sound on their own. The next beats, at 3.1 and 4.1, must
    // then start from the first note of the row, not from some index counted up during the
    // silence.
    size_t added = tune().size();
    advanceTo(pressed + 4.1);
    auto played = tune();
    ASSERT_EQ(played.size(), added + 2);
    EXPECT_EQ(played[added].second, "note_a5");
    EXPECT_NEAR(played[added].first, pressed + 3.1, 1e-6);
    EXPECT_EQ(played[added + 1].second, "note_f5");
}

TEST_F(MusicComposer, TheTwentyFirstNoteIsRefusedButTheKeyStillPulses) {
    addNotes(20);
    size_t sounds = tune().size();
    double pressed = tapKey(1);
    // The notes and their clips are parallel lists, so a refused note must leave both at twenty;
    // otherwise playback would pair the wrong sound with a note.
    EXPECT_EQ(cs().NotesList.size(), 20u);
    EXPECT_EQ(cs().AudioList.size(), 20u);
    EXPECT_EQ(tune().size(), sounds);
    EXPECT_EQ(logged("Scale  Notes_2"), 5);  // four of the twenty, then the refused one
    advanceTo(pressed + 0.25);
    EXPECT_LT(scaleOf("Notes_2"), 0.95f);
    expectAt(removeButton(), cs().positions[19] + Vec2{0, 0.7f});
}

TEST_F(MusicComposer, RemoveTakesTheLastNoteAndWrapsAPlaybackThatPointsPastTheEnd) {
    addNotes(3);
    double pressed = tapAt(kPlay);
    advanceTo(pressed + 2.1);  // c5, d5, e5 have played: the next would be the fourth
    int tapsBefore = taps();
    // The button is tapped where it floats now, above the third note; each removal moves it on to
    // the note before.
    tapAt(Vec2{removeButton().x, removeButton().y});
    EXPECT_EQ(taps(), tapsBefore + 1);
    ASSERT_EQ(cs().NotesList.size(), 2u);
    EXPECT_EQ(cs().AudioList.size(), 2u);
    // Removing a note does not pull the playback index back. It stays at 3 with two notes left,
    // and the next beat, at 3.1, has to wrap it to 0.
    EXPECT_EQ(cs().CurrentPlayIndex, 3);
    expectAt(removeButton(), cs().positions[1] + Vec2{0, 0.7f});
    advanceTo(pressed + 3.1);
    EXPECT_EQ(tune().back().second, "note_c5");

    // The position is read afresh for each tap, because the button has moved to the remaining note
    // in between.
    tapAt(Vec2{removeButton().x, removeButton().y});
    tapAt(Vec2{removeButton().x, removeButton().y});
    EXPECT_TRUE(cs().NotesList.empty());
    EXPECT_EQ(removeButton(), (Vec3{-50, -50, -50}));
    // A frame is run before the world is searched, and objects marked destroyed are not counted,
    // so only notes still alive would show up.
    game.frame();
    int live = 0;
    game.world().forEachObject(
        [&](engine::GameObject& o) { live += !o.destroyed() && o.name == "Note"; });
    EXPECT_EQ(live, 0);
}

TEST_F(MusicComposer, ResetClearsTheRowAndLeavesPlaybackOn) {
    addNotes(4);
    double pressed = tapAt(kPlay);
    // The beats at 0.1 and 1.1 have passed, so the index has moved on from 0 and the reset has
    // something to put back.
    advanceTo(pressed + 1.5);
    int tapsBefore = taps();
    tapAt(kReset);
    EXPECT_EQ(taps(), tapsBefore + 1);
    EXPECT_EQ(logged("Scale  Reset"), 1);
    EXPECT_TRUE(cs().NotesList.empty());
    EXPECT_TRUE(cs().AudioList.empty());
    EXPECT_EQ(cs().CurrentPlayIndex, 0);
    EXPECT_TRUE(cs().Playing);
    EXPECT_TRUE(cs().isInvoking("PlaySound"));
    tapKey(4);
    size_t added = tune().size();
    // The repeating call was not restarted by the reset, so the next beat still falls at 2.1 after
    // the play press, and plays the new first note.
    advanceTo(pressed + 2.1);
    ASSERT_EQ(tune().size(), added + 1);
    EXPECT_EQ(tune().back().second, "note_g5");
}

TEST_F(MusicComposer, SwitchingKindKeepsTheRowAndFinishesThePulseOfTheLastKey) {
    tapKey(0);
    tapAt(kIconAnimal);  // within the first key's pulse
    // The key's pulse is cut short by the switch and must end at exactly full size, or the key
    // would stay shrunk.
    EXPECT_FLOAT_EQ(scaleOf("Notes_1"), 1);
    EXPECT_FLOAT_EQ(scaleOf("IconNotes"), 0.9f);
    EXPECT_FLOAT_EQ(scaleOf("IconAnimal"), 1);
    tapKey(1);
    tapAt(kIconNotes);
    // Each entry keeps the clip and look of the kind in force when it was added, so a row can mix
    // both kinds after switching.
    EXPECT_EQ(cs().AudioList[0]->name, "music_composer/note_c5");
    EXPECT_EQ(cs().AudioList[1]->name, "music_composer/animal_2_frog");
    EXPECT_EQ(fab(0).sR->color, cs().notesColor[0]);
    EXPECT_EQ(fab(1).sR->sprite, cs().AnimalSprites[1]);
    EXPECT_EQ(fab(1).FrontSprite->color, engine::Color::clear());
    // The switch makes no sound of its own.
    EXPECT_EQ(taps(), 1);
}

TEST_F(MusicComposer, TheHandWalksThroughTwoKeysAndPlayThenLeavesForGood) {
    tapKey(3);
    // Any key moves the hand on: key 3 is tapped while the hand points at the first. It goes to
    // the second key, then to the play button, where a further key tap leaves it.
    expectAt(hand()->transform().position(), {-1.79f, -4.58f});
    tapKey(3);
    expectAt(hand()->transform().position(), {1.1f, -2.98f});
    tapKey(3);
    expectAt(hand()->transform().position(), {1.1f, -2.98f});
    double pressed = tapAt(kPlay);
    // The hand goes 0.1 s after the play press, not on the press itself, so it is looked for on
    // both sides of that moment.
    advanceTo(pressed + 0.05);
    EXPECT_NE(hand(), nullptr);
    advanceTo(pressed + 0.1);
    EXPECT_EQ(hand(), nullptr);
    EXPECT_FALSE(cs().hintShow);
    // Pause, another note and play again repeat the actions that moved the hand before; none of
    // them may bring it back.
    tapAt(kPlay);
    tapKey(0);
    tapAt(kPlay);
    advanceTo(game.now() + 2);
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(cs().hintIndex, 4);
}

TEST_F(MusicComposer, IgnoresTapsThroughAClosedGateAndOnNothing) {
    shell::DataManager::instance->TouchedEnabled = false;
    tapKey(0);
    tapAt(kPlay);
    EXPECT_TRUE(cs().NotesList.empty());
    EXPECT_FALSE(cs().Playing);
    // With the gate closed a press is dropped before it is logged as a hit, so the log shows that
    // the keys were not even reached.
    EXPECT_EQ(logged("Hit"), 0);
    // The gate is opened again so that the taps below fail for want of a target and not because of
    // the gate.
    shell::DataManager::instance->TouchedEnabled = true;
    tapAt(kEmptyWater);
    tapAt(cs().positions[0]);  // the sheet itself takes no taps
    EXPECT_EQ(logged("Hit"), 0);
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(game.errorCount(), 0u);
}
