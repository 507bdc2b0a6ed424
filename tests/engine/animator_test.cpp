// Animators: key-framed states, their ends, enabling, tracks below the animator, bad names.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/animator.h"
#include "platform/engine/render.h"
#include "testkit/testkit.h"

using engine::AnimationClip;
using engine::Animator;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Values come out of float times built up frame by frame, so they are compared to a thousandth. A
// pose one frame late still fails: swim() covers 2 units in a second, which is about 0.033 in a
// frame of 1/60 s.
constexpr float kTol = 1e-3f;
constexpr Color kRed{1, 0, 0, 1};

// Checks each axis with a non-fatal expectation, so a failure names the axis and, through `where`,
// the table row, and the remaining rows still run.
void expectNear(Vec3 actual, Vec3 expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << where;
    EXPECT_NEAR(actual.y, expected.y, kTol) << where;
    EXPECT_NEAR(actual.z, expected.z, kTol) << where;
}

// Alpha is checked along with the colour, since a tint that fades the fish by mistake would pass
// on red, green and blue alone.
void expectNear(Color actual, Color expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, kTol) << where;
    EXPECT_NEAR(actual.g, expected.g, kTol) << where;
    EXPECT_NEAR(actual.b, expected.b, kTol) << where;
    EXPECT_NEAR(actual.a, expected.a, kTol) << where;
}

// Swims two units to the right and blushes red in one second. Keys come out of order on purpose.
AnimationClip swim() {
    AnimationClip clip;
    // Values run in a straight line between neighbouring keys: a quarter of a second in, x is 0.25
    // * 2 = 0.5, while green and blue have dropped to 1 - 0.25 = 0.75. The position keys are
    // listed end first, so a clip that trusted the order given would play them wrongly. Neither
    // loop nor next is set here, so the clip ends at one second.
    clip.position("", {{1, {2, 0, 0}}, {0, {0, 0, 0}}}).tint("", {{0, Color::white()}, {1, kRed}});
    return clip;
}

// The tests compare the returned pointer itself, so identity tells two sprites apart, not name or
// size; the 30 by 30 size plays no part in any check.
const engine::Sprite* makeSprite(testkit::Game& game, const std::string& name) {
    engine::Sprite s;
    s.name = name;
    s.width = s.height = 30;
    return game.engine().assets().addSprite(s);
}

}  // namespace

TEST(Animator, FirstUseKeysAreReachedAtTheirTimesAndTheLastFrameHolds) {
    // A screen builder gives an object an animator and its states. The first state added is the
    // default; it begins in the animator's first step.
    testkit::Game game;
    GameObject& fish = game.world().createObject("Fish");
    auto& body = fish.addComponent<engine::SpriteRenderer>();
    auto& anim = fish.addComponent<Animator>();
    anim.addState("Swim", swim());

    struct Case {
        // Seconds on the game's clock, not since the row before. One game runs through all the
        // rows, so they have to stay in rising order.
        double at;
        Vec3 position;
        Color tint;
        bool playing;
    };
    // The row at 1.0 s fixes the boundary: on reaching its last key the clip already counts as not
    // playing, though its state stays current. The row at 3.0 s shows that nothing drifts or
    // resets afterwards.
    const Case cases[] = {
        {0.25, {0.5f, 0, 0}, {1, 0.75f, 0.75f, 1}, true},
        {0.5, {1, 0, 0}, {1, 0.5f, 0.5f, 1}, true},
        {1.0, {2, 0, 0}, kRed, false},
        {3.0, {2, 0, 0}, kRed, false},
    };
    for (const Case& c : cases) {
        game.advanceTo(c.at);
        const std::string where = "at " + std::to_string(c.at) + " s";
        expectNear(fish.transform().localPosition, c.position, where);
        expectNear(body.color, c.tint, where);
        EXPECT_EQ(anim.currentState(), "Swim") << where;
        EXPECT_EQ(anim.isPlaying(), c.playing) << where;
    }
    // Three seconds into a one-second clip the normalized time is 1, not 3: without looping it
    // stops at the end.
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 1);
}

TEST(Animator, AClipLoopsHoldsOrGoesOnToItsNextState) {
    struct Case {
        const char* name;
        bool loop;
        const char* next;
        const char* stateAfter;
        float x;
        float normalizedTime;
        bool playing;
    };
    // 1.25 s into a one-second clip that moves x from 0 to 1.
    const Case cases[] = {
        {"holds", false, "", "Entry", 1, 1, false},
        {"loops", true, "", "Entry", 0.25f, 1.25f, true},
        // The ended state's last frame stays on what the next state leaves alone.
        {"goes idle", false, "Idle", "Idle", 1, 0.25f, true},
    };
    for (const Case& c : cases) {
        testkit::Game game;
        GameObject& logo = game.world().createObject("Elements");
        auto& anim = logo.addComponent<Animator>();
        AnimationClip entry;
        entry.loop = c.loop;
        entry.next = c.next;
        entry.position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}});
        AnimationClip idle;
        idle.loop = true;
        // Idle moves only the scale, so x can stay at 1 only if entering a state leaves untracked
        // values as they were.
        idle.scale("", {{0, {1, 1, 1}}, {1, {2, 2, 1}}});
        anim.addState("Entry", entry).addState("Idle", idle);

        game.advance(1.25);
        EXPECT_EQ(anim.currentState(), c.stateAfter) << c.name;
        EXPECT_NEAR(logo.transform().localPosition.x, c.x, kTol) << c.name;
        EXPECT_NEAR(anim.normalizedTime(), c.normalizedTime, kTol) << c.name;
        EXPECT_EQ(anim.isPlaying(), c.playing) << c.name;
        // Idle's carried-over 0.25 s gives a scale of 1 + 0.25 * (2 - 1) = 1.25; in the other rows
        // nothing touches the scale. The std::string makes this compare the characters, not the
        // addresses of two literals.
        const float idleScale = c.stateAfter == std::string("Idle") ? 1.25f : 1;
        EXPECT_NEAR(logo.transform().localScale.x, idleScale, kTol) << c.name;
    }
}

TEST(Animator, SwitchingOffStopsAndSwitchingOnRestartsTheDefaultState) {
    using Toggle = std::function<void(GameObject&, Animator&, bool)>;
    struct Case {
        const char* name;
        Toggle toggle;
    };
    // Both ways of switching off have to behave alike, so the same steps run once through the
    // component's own flag and once through its object.
    const Case cases[] = {
        {"enabled flag", [](GameObject&, Animator& a, bool on) { a.setEnabled(on); }},
        {"object active", [](GameObject& o, Animator&, bool on) { o.setActive(on); }},
    };
    for (const Case& c : cases) {
        testkit::Game game;
        GameObject& logo = game.world().createObject("Elements");
        auto& anim = logo.addComponent<Animator>();
        anim.addState("Swim", swim());
        AnimationClip dive;
        dive.position("", {{0, {0, 0, 0}}, {1, {0, -1, 0}}});
        anim.addState("Dive", dive);
        // Off from the start, as the title artwork waits for its entrance.
        c.toggle(logo, anim, false);
        // While off from the start, no state is entered at all: the current state's name stays
        // empty and the object keeps its place.
        game.advance(0.5);
        EXPECT_EQ(anim.currentState(), "") << c.name;
        expectNear(logo.transform().localPosition, {0, 0, 0}, c.name);

        c.toggle(logo, anim, true);
        // The time spent off must not count. If it did, the fish would be a full second in, at x =
        // 2, instead of 1.
        game.advance(0.5);
        EXPECT_EQ(anim.currentState(), "Swim") << c.name;
        expectNear(logo.transform().localPosition, {1, 0, 0}, c.name);

        anim.play("Dive");
        game.advance(0.5);
        c.toggle(logo, anim, false);
        EXPECT_FALSE(anim.isPlaying()) << c.name;
        // Half a second more while off neither carries the dive on to y = -1 nor puts the object
        // back: the pose at the moment of switching off stays.
        game.advance(0.5);
        expectNear(logo.transform().localPosition, {0, -0.5f, 0}, c.name);

        c.toggle(logo, anim, true);
        // No frame runs between switching on and these checks, so the default state's first pose
        // has to be applied by the switch itself. The interrupted Dive is not resumed.
        EXPECT_EQ(anim.currentState(), "Swim") << c.name;
        expectNear(logo.transform().localPosition, {0, 0, 0}, c.name);
        game.advance(0.25);
        expectNear(logo.transform().localPosition, {0.5f, 0, 0}, c.name);
    }
}

TEST(Animator, TracksDriveObjectsBelowTheAnimatorAlsoInACopy) {
    testkit::Game game;
    const engine::Sprite* open = makeSprite(game, "fish/eye-open");
    const engine::Sprite* shut = makeSprite(game, "fish/eye-shut");
    GameObject& fish = game.world().createObject("Fish");
    GameObject& body = game.world().createObject("Body", &fish);
    GameObject& eye = game.world().createObject("Eye", &body);
    GameObject& bubble = game.world().createObject("Bubble", &fish);
    eye.addComponent<engine::SpriteRenderer>().sprite = open;
    // The bubble starts inactive, so the lookup of a track's object has to find inactive children
    // too; otherwise the track could never switch it on.
    bubble.setActive(false);

    AnimationClip blink;
    // Paths name children step by step from the animator's object. Sprite and active keys cannot
    // be blended: each holds until the next key's time, so the eye is open up to 0.5 s and shut
    // from then on.
    blink.position("Body/Eye", {{0, {0, 0, 0}}, {1, {0, 1, 0}}})
        .sprites("Body/Eye", {{0, open}, {0.5f, shut}})
        .active("Bubble", {{0, false}, {0.5f, true}});
    fish.addComponent<Animator>().addState("Blink", blink);

    // Stops one frame short of the keys at 0.5 s, so the single frame below has to be the one that
    // switches both the sprite and the bubble.
    game.advance(0.5 - 1.0 / 60);
    EXPECT_EQ(eye.getComponent<engine::SpriteRenderer>()->sprite, open);
    EXPECT_FALSE(bubble.activeSelf());
    game.frame();
    EXPECT_EQ(eye.getComponent<engine::SpriteRenderer>()->sprite, shut);
    EXPECT_TRUE(bubble.activeSelf());
    expectNear(eye.transform().localPosition, {0, 0.5f, 0}, "eye");
    expectNear(fish.transform().localPosition, {0, 0, 0}, "fish");

    // A copy's animator drives the copy's own eye and starts afresh; the original goes on.
    GameObject& twin = game.world().instantiate(fish);
    GameObject* twinEye = twin.findChild("Body/Eye");
    ASSERT_NE(twinEye, nullptr);
    game.advance(0.25);
    expectNear(twinEye->transform().localPosition, {0, 0.25f, 0}, "copy's eye");
    expectNear(eye.transform().localPosition, {0, 0.75f, 0}, "original eye");
    // The original's eye was shut when the copy was made. Open again at 0.25 s shows that the copy
    // played its key at 0 instead of keeping the sprite it was copied with.
    EXPECT_EQ(twinEye->getComponent<engine::SpriteRenderer>()->sprite, open);
}

TEST(Animator, BadNamesWriteOneErrorAndPlayingGoesOn) {
    testkit::Game game;
    GameObject& fish = game.world().createObject("Fish");
    fish.addComponent<engine::SpriteRenderer>();
    auto& anim = fish.addComponent<Animator>();
    anim.addState("Swim", swim());
    AnimationClip lost;
    lost.position("Fin", {{0, {0, 0, 0}}, {1, {0, 1, 0}}})
        .scale("", {{0, {1, 1, 1}}, {1, {3, 3, 1}}});
    anim.addState("Lost", lost);
    game.advance(0.5);

    size_t before = game.errorCount();
    anim.play("idleEfect");
    EXPECT_EQ(game.errorCount(), before + 1);
    EXPECT_TRUE(game.logged("animator: Fish has no state named idleEfect"));
    // A failed play() must not disturb the running state: 0.5 + 0.25 = 0.75 s into the swim gives
    // x = 1.5, where a restart would give 0.5.
    game.advance(0.25);
    EXPECT_EQ(anim.currentState(), "Swim");
    expectNear(fish.transform().localPosition, {1.5f, 0, 0}, "after the bad name");

    // A track whose object is missing is reported once; the state's other tracks play.
    before = game.errorCount();
    anim.play("Lost");
    // Half a second is some thirty frames, so a report on every frame would show up in the count.
    // Scale runs from 1 to 3 and is 2 halfway.
    game.advance(0.5);
    EXPECT_EQ(game.errorCount(), before + 1);
    expectNear(fish.transform().localScale, {2, 2, 1}, "scale of the lost state");
}
