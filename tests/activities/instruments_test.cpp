// The musical instruments played as a child plays them: parts tapped where they lie on each of the
// seven instruments, the next button round and round, the reveal, the bursts, the rattles' rock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "activities/creative/instruments/instruments.h"
#include "shell/data_manager.h"
#include "testkit/testkit.h"

using activities::instrumentScript;
using activities::rattleScript;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;
const Vec2 kNextButton{0, -5.05f};
const Vec2 kOpenWater{0, 5.3f};
constexpr int kRattles = 5;

// What the child finds on each instrument, by instrument number.
struct Shown {
    const char* object;
    const char* handler;
    int parts;
};
const Shown kInstruments[7] = {
    {"Xylophone", "xyloScript", 8},  {"DrumKit", "drumScript", 6}, {"Guitar", "guitarScript", 6},
    {"Trumpet", "trumpetScript", 3}, {"Piano", "pianoScript", 13}, {"Rattles", "rattleScript", 3},
    {"Harp", "harpScript", 8},
};

/// The MIDI number of a tuned clip ("instruments/piano_note_db4"), or -1 for a drum or rattle.
int pitchOf(const std::string& clip) {
    const size_t at = clip.rfind("note_");
    if (at == std::string::npos) return -1;
    const std::string pitch = clip.substr(at + 5);
    const std::string letters = "cdefgab";
    const int steps[7] = {0, 2, 4, 5, 7, 9, 11};
    const size_t step = pitch.empty() ? std::string::npos : letters.find(pitch[0]);
    if (step == std::string::npos || pitch.size() < 2 || pitch.size() > 3) return -1;
    const int shift = pitch.size() == 3 ? (pitch[1] == 's' ? 1 : pitch[1] == 'b' ? -1 : 99) : 0;
    const char octave = pitch.back();
    if (shift == 99 || octave < '0' || octave > '9') return -1;
    return 12 * (octave - '0' + 1) + steps[step] + shift;
}

class Instruments : public ::testing::Test {
protected:
    testkit::Game game;

    double loaded = 0;

    void SetUp() override {
        game.loadScreen("MusicalInstrument");
        loaded = game.now() - kFrame;
        ASSERT_NE(manager(), nullptr);
        ASSERT_TRUE(manager()->cloned);
        game.advance(2);  // the first instrument pops in
    }

    instrumentScript* manager() { return game.findComponent<instrumentScript>(); }
    GameObject& instrument() { return *manager()->cloned; }
    std::string handlerName() { return instrument().components().back()->typeName(); }
    /// The part named `n` of the instrument shown, wherever it hangs in the instrument.
    GameObject* part(int n) {
        const std::string name = std::to_string(n);
        std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
            for (GameObject* c : o.transform().children()) {
                if (c->name == name) return c;
                if (GameObject* found = search(*c)) return found;
            }
            return nullptr;
        };
        return search(instrument());
    }
    /// The middle of the part's taps, where a finger lands on it.
    Vec2 partAt(int n) { return part(n)->getComponent<engine::Collider2D>()->bounds().center(); }

    /// Taps and returns the time stamp of the frame that took the press.
    double tapAt(Vec2 p) {
        game.press(p);
        const double pressed = game.now() - kFrame;
        game.release();
        return pressed;
    }
    double tapPart(int n) { return tapAt(partAt(n)); }
    /// Goes on to the next instrument and waits until it has popped in.
    void next() {
        tapAt(kNextButton);
        game.advance(2);
    }
    void showInstrument(int number) {
        while (manager()->instrumentNo != number) next();
    }
    /// Runs frames until the game's clock reads `t`: a tween started by a press at `p` has run
    /// for t - p seconds.
    void runUntil(double t) { game.advance(t - game.now()); }

    std::vector<std::string> soundsSince(size_t from) {
        const std::vector<std::string> all = game.soundsPlayed();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }
    /// The sound of tapping part `n` and letting it finish.
    std::string soundOf(int n) {
        const size_t before = game.soundsPlayed().size();
        tapPart(n);
        game.advance(handlerName() == "rattleScript" ? 4.6 : 0.3);
        const std::vector<std::string> sounds = soundsSince(before);
        return sounds.size() == 1 ? sounds[0] : "(" + std::to_string(sounds.size()) + " sounds)";
    }
    int logged(const std::string& text) {
        int n = 0;
        for (const auto& l : game.log()) n += l.text == text;
        return n;
    }
    int logLinesStarting(const std::string& prefix) {
        int n = 0;
        for (const auto& l : game.log()) n += l.text.rfind(prefix, 0) == 0;
        return n;
    }
    int bursts() {
        int n = 0;
        game.world().forEachObject([&](GameObject& o) {
            n += !o.destroyed() && (o.name == "NotesBurst" || o.name == "EventParticle");
        });
        return n;
    }
};

TEST_F(Instruments, EveryPartPlaysASoundOfItsOwnAllRoundTheCycle) {
    // The next button goes round the seven and back to the first; the thumbnail always shows the
    // one that comes next, and no two parts anywhere sound alike.
    std::set<std::string> heard;
    int parts = 0;
    for (int round = 0; round < 8; ++round) {
        const int number = round % 7;
        const Shown& shown = kInstruments[number];
        SCOPED_TRACE(shown.object);
        EXPECT_EQ(manager()->instrumentNo, number);
        EXPECT_EQ(instrument().name, shown.object);
        EXPECT_EQ(handlerName(), shown.handler);
        EXPECT_EQ(manager()->thumbSpriteRenderer->sprite, manager()->thumbSprt[(number + 1) % 7]);
        if (round < 7) {
            for (int n = 1; n <= shown.parts; ++n) heard.insert(soundOf(n));
            parts += shown.parts;
            EXPECT_EQ(part(shown.parts + 1), nullptr);
        }
        next();
    }
    EXPECT_EQ(heard.size(), static_cast<size_t>(parts));
    for (const std::string& clip : heard) EXPECT_EQ(clip.rfind("instruments/", 0), 0u) << clip;
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Instruments, TunedPartsRiseInPitchTheWayTheyLie) {
    // Bars rise from the longest at the bottom; keys, strings and valves from left to right. The
    // piano's keys go up a semitone at a time from middle C, black keys included.
    struct Case {
        int number;
        bool upwards;
    };
    for (const Case c :
         {Case{0, true}, Case{2, false}, Case{3, false}, Case{4, false}, Case{6, false}}) {
        showInstrument(c.number);
        SCOPED_TRACE(kInstruments[c.number].object);
        std::vector<std::pair<float, int>> lying;  // (place, pitch)
        for (int n = 1; n <= kInstruments[c.number].parts; ++n) {
            const Vec3 at = part(n)->transform().position();
            const int pitch = pitchOf(soundOf(n));
            ASSERT_GT(pitch, 0) << "part " << n;
            lying.push_back({c.upwards ? at.y : at.x, pitch});
            if (c.number == 4) {
                EXPECT_EQ(pitch, 60 + n - 1) << "key " << n;
            }
        }
        std::sort(lying.begin(), lying.end());
        for (size_t i = 1; i < lying.size(); ++i) EXPECT_LT(lying[i - 1].second, lying[i].second);
    }
}

TEST_F(Instruments, TappedPartsSquashAndComeBackOnTime) {
    struct Case {
        int number;
        int part;
        Vec3 squashed;
        double time;
    };
    const Case cases[] = {
        {0, 3, {0.8f, 1, 0}, 0.1},    {1, 4, {0.8f, 1, 0}, 0.1},    {2, 2, {0.7f, 1, 0}, 0.2},
        {3, 1, {0.8f, 0.8f, 0}, 0.1}, {4, 9, {0.8f, 0.8f, 0}, 0.1}, {6, 5, {0.8f, 1, 0}, 0.1},
    };
    for (const Case& c : cases) {
        showInstrument(c.number);
        SCOPED_TRACE(kInstruments[c.number].object);
        engine::Transform& t = part(c.part)->transform();
        game.press(partAt(c.part));
        const double pressed = game.now() - kFrame;
        EXPECT_LT(t.localScale.x, 1.f);
        runUntil(pressed + c.time);
        EXPECT_NEAR(t.localScale.x, c.squashed.x, 1e-4);
        EXPECT_NEAR(t.localScale.y, c.squashed.y, 1e-4);
        EXPECT_NEAR(t.localScale.z, 0, 1e-4);
        runUntil(pressed + 2 * c.time);
        EXPECT_EQ(t.localScale, Vec3(1, 1, 1));
        game.release();
    }
}

TEST_F(Instruments, PartsPlayedOneAfterTheOtherSoundTogether) {
    // A second part tapped while the first still sounds joins it: both play on as one-shots of
    // the sound service, neither cut off.
    struct Case {
        int number, first, second;
    };
    for (const Case c : {Case{4, 1, 5}, Case{1, 4, 6}, Case{6, 1, 8}}) {
        showInstrument(c.number);
        SCOPED_TRACE(kInstruments[c.number].object);
        const size_t before = game.backend().recorder().played().size();
        tapPart(c.first);
        tapPart(c.second);
        game.advance(0.2);
        const auto& played = game.backend().recorder().played();
        ASSERT_EQ(played.size(), before + 2);
        const headless::PlayedSound& a = played[before];
        const headless::PlayedSound& b = played[before + 1];
        EXPECT_NE(a.clip, b.clip);
        EXPECT_LT(b.startedAt, a.startedAt + a.length);
        EXPECT_FALSE(a.stopped);
        EXPECT_FALSE(b.stopped);
        EXPECT_EQ(logged("audio oneshot PlayAnySound " + a.clip), 1);
        EXPECT_EQ(logged("audio oneshot PlayAnySound " + b.clip), 1);
    }
}

TEST_F(Instruments, OneBurstAtATimeWhileEveryTapStillPlays) {
    // Rapid taps: the first one's burst flies from the middle of the part, the others find it
    // still there and make none, yet every tap plays its sound and squashes its part.
    showInstrument(4);
    const size_t sounds = game.soundsPlayed().size();
    tapPart(1);
    ASSERT_EQ(bursts(), 1);
    GameObject* burst = manager()->clonedParticle.get();
    ASSERT_NE(burst, nullptr);
    const Vec2 centre = partAt(1);
    EXPECT_NEAR(burst->transform().position().x, centre.x, 1e-4);
    EXPECT_NEAR(burst->transform().position().y, centre.y, 1e-4);
    for (int key : {3, 5, 6}) {
        tapPart(key);
        EXPECT_LT(part(key)->transform().localScale.x, 1.f);
    }
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(soundsSince(sounds).size(), 4u);
    EXPECT_EQ(logLinesStarting("rndmNo"), 4);
    EXPECT_EQ(logged("rndmNo0") + logged("rndmNo1"), 4);

    // The burst takes itself away, and the next tap brings a new one.
    game.advance(1);
    EXPECT_EQ(bursts(), 0);
    tapPart(8);
    EXPECT_EQ(bursts(), 1);
    EXPECT_NE(manager()->clonedParticle.get(), nullptr);
}

TEST_F(Instruments, BothBurstsComeUpAsTheDrawFalls) {
    std::set<std::string> seen;
    for (int i = 0; i < 16; ++i) {
        tapPart(1 + i % 8);
        ASSERT_TRUE(manager()->clonedParticle);
        seen.insert(manager()->clonedParticle->name + std::to_string(manager()->rndmNo));
        game.advance(1);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"NotesBurst0", "EventParticle1"}));
}

TEST_F(Instruments, TheNextButtonPlaysOnlyTheTapSound) {
    const size_t sounds = game.soundsPlayed().size();
    tapAt(kNextButton);
    const std::vector<std::string> after = soundsSince(sounds);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].rfind("common/tap", 0), 0u) << after[0];
    EXPECT_EQ(logLinesStarting("rndmNo"), 0);
    EXPECT_EQ(bursts(), 0);
    EXPECT_EQ(manager()->instrumentNo, 1);
}

TEST_F(Instruments, TapsThatPlayNothing) {
    // Open water, the body of an instrument, and any part while the touch gate is closed.
    struct Case {
        const char* what;
        int number;
        Vec2 at;
        bool gateClosed;
    };
    const Case cases[] = {
        {"open water", 0, kOpenWater, false},
        {"the guitar's body beside the strings", 2, {2.1f, -2}, false},
        {"the trumpet's bell", 3, {3, 0.8f}, false},
        {"a bar behind a closed gate", 0, {0, -3}, true},
        {"the next button behind a closed gate", 0, kNextButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showInstrument(c.number);
        shell::DataManager::instance->TouchedEnabled = !c.gateClosed;
        const size_t sounds = game.soundsPlayed().size();
        const int draws = logLinesStarting("rndmNo");
        tapAt(c.at);
        game.advance(0.1);
        EXPECT_TRUE(soundsSince(sounds).empty());
        EXPECT_EQ(logLinesStarting("rndmNo"), draws);
        EXPECT_EQ(bursts(), 0);
        EXPECT_EQ(manager()->instrumentNo, c.number);
        shell::DataManager::instance->TouchedEnabled = true;
    }
}

TEST_F(Instruments, ARattleRocksForFourAndAHalfSecondsAndTakesNoTapsMeanwhile) {
    showInstrument(kRattles);
    rattleScript& rattles = *instrument().getComponent<rattleScript>();
    engine::Transform& rocking = part(2)->transform();
    const size_t sounds = game.soundsPlayed().size();
    const double pressed = tapPart(2);
    EXPECT_EQ(logged("2"), 1);
    EXPECT_TRUE(rattles.isTouch);
    EXPECT_EQ(rattles.pressKey.get(), part(2));
    ASSERT_EQ(soundsSince(sounds), std::vector<std::string>{"instruments/rattle_baby"});

    // Eight swings of half a second, +10 and -10 degrees in turn, then back upright.
    for (int swing = 0; swing < 9; ++swing) {
        runUntil(pressed + 0.5 * (swing + 1) - kFrame);
        EXPECT_TRUE(rattles.isTouch) << "swing " << swing;
        runUntil(pressed + 0.5 * (swing + 1));
        const float angle = swing == 8 ? 0.f : swing % 2 == 0 ? 10.f : -10.f;
        EXPECT_NEAR(rocking.localEulerAngles.z, angle, 1e-3) << "swing " << swing;
        EXPECT_EQ(rocking.localScale, Vec3(1, 1, 1));
        if (swing < 8) {
            // Any rattle tapped now, this one or another, stays silent and still.
            const int other = 1 + swing % 3;
            const size_t heard = game.soundsPlayed().size();
            tapAt(partAt(other));
            EXPECT_EQ(game.soundsPlayed().size(), heard) << "swing " << swing;
            if (other != 2) {
                EXPECT_EQ(part(other)->transform().localEulerAngles.z, 0.f);
            }
            EXPECT_TRUE(rattles.isTouch);
        }
    }
    EXPECT_FALSE(rattles.isTouch);
    EXPECT_EQ(logged("2") + logged("1") + logged("3"), 1);

    // The rock is over: the next tap rocks and sounds again.
    tapPart(3);
    EXPECT_EQ(logged("3"), 1);
    EXPECT_EQ(game.soundsPlayed().back(), "instruments/rattle_shaker");
}

TEST_F(Instruments, ANewInstrumentPopsInPieceByPieceThePianoTwiceAsFast) {
    struct Case {
        int number;
        double step;
    };
    for (const Case c : {Case{4, 0.05}, Case{5, 0.1}, Case{6, 0.1}}) {
        showInstrument(c.number - 1);
        SCOPED_TRACE(kInstruments[c.number].object);
        const double pressed = tapAt(kNextButton);
        GameObject& copy = instrument();
        EXPECT_EQ(copy.transform().parent(), &manager()->gameObject());
        EXPECT_EQ(copy.transform().siblingIndex(), 5);
        EXPECT_EQ(copy.transform().position().z, 0.f);
        const std::vector<engine::SpriteRenderer*> pieces =
            copy.getComponentsInChildren<engine::SpriteRenderer>();
        for (engine::SpriteRenderer* p : pieces) EXPECT_EQ(p->transform().localScale, Vec3());
        // A part still hidden takes no tap.
        const size_t sounds = game.soundsPlayed().size();
        tapPart(kInstruments[c.number].parts);
        EXPECT_EQ(game.soundsPlayed().size(), sounds);

        // Piece i grows from nothing to full size in the 0.1 s after 0.2 + (i + 1) steps.
        struct Check {
            double at;
            size_t piece;
            float scale;
        };
        std::vector<Check> checks;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const double begins = pressed + 0.2 + static_cast<double>(i + 1) * c.step;
            checks.push_back({begins, i, 0});
            checks.push_back({begins + 0.1, i, 1});
        }
        std::stable_sort(checks.begin(), checks.end(),
                         [](const Check& a, const Check& b) { return a.at < b.at - 1e-6; });
        for (const Check& check : checks) {
            runUntil(check.at);
            const Vec3 scale = pieces[check.piece]->transform().localScale;
            EXPECT_NEAR(scale.x, check.scale, 1e-4) << "piece " << check.piece;
            EXPECT_EQ(scale.x, scale.y);
            EXPECT_EQ(scale.x, scale.z);
        }
    }
}

TEST_F(Instruments, TheThumbnailPulsesFromTheStartAndNeverFasterForTheNextButton) {
    engine::Transform& thumb = manager()->thumbSpriteRenderer->transform();
    // Down to 0.8 in half a second and back in the next, over and over from the screen's start.
    for (int beat = 1; beat < 9; ++beat) {
        runUntil(loaded + 2 + 0.5 * beat);
        EXPECT_NEAR(thumb.localScale.x, beat % 2 == 0 ? 1 : 0.8f, 1e-4) << "beat " << beat;
        if (beat == 4) tapAt(kNextButton);
    }
}

}  // namespace
