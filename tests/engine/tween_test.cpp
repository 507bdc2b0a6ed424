// Tweens: easing, sequences, loops, rotation modes, jumps, tints, kills and the lives of targets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/render.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui_graphics.h"
#include "testkit/testkit.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::RotateMode;
using engine::SpriteRenderer;
using engine::TweenSystem;
using engine::Vec3;

namespace {

// Tolerance for values read on the way, where float steps add up. Many end values are compared
// exactly instead, because a finished tween is expected to land on its target and not just close
// to it.
constexpr float kNear = 1e-3f;

// Compares axis by axis, so a failure shows which one is off. Angles are not wrapped: 360 does not
// pass for 0.
void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, kNear);
    EXPECT_NEAR(got.y, want.y, kNear);
    EXPECT_NEAR(got.z, want.z, kNear);
}

// An empty behaviour that only serves as the owner of tweens, so that destroying its object must
// end them.
struct Owner : engine::Script<Owner> {};

}  // namespace

TEST(Tween, FirstUse) {
    // A tween starts from where the object stands at its first update; its handle chains the
    // settings, and the completion runs once, at the end.
    testkit::Game game(testkit::GameOptions::bare());
    TweenSystem& tweens = game.engine().tweens();
    GameObject& fish = game.world().createObject("Fish");
    int done = 0;
    tweens.move(fish, {2, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] { ++done; });
    EXPECT_TRUE(tweens.isTweening(fish));

    game.advance(0.5);
    // Linear from 0 to 2, so half the time gives half the way, 1.
    EXPECT_NEAR(fish.transform().position().x, 1, kNear);
    game.advance(0.5);
    EXPECT_EQ(fish.transform().position(), Vec3(2, 0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweens.isTweening(fish));
    // The finished tween has left the system by the end of the frame that completed it.
    EXPECT_EQ(tweens.count(), 0u);
}

TEST(Tween, DefaultEaseIsOutQuad) {
    testkit::Game game(testkit::GameOptions::bare());
    GameObject& o = game.world().createObject("O");
    game.engine().tweens().localMove(o, {1, 0, 0}, 1);  // no easing chosen
    struct Sample {
        double t;
        float progress;
    };
    // The curve is 1 - (1 - t)^2: at 0.25 that is 1 - 0.5625 = 0.4375, and at 0.5 it is 0.75. The
    // sample at 0 is taken before any frame has run.
    for (Sample s : {Sample{0, 0}, {0.25, 0.4375f}, {0.5, 0.75f}, {1, 1}}) {
        SCOPED_TRACE(s.t);
        // Checks the curve by itself before the tween that uses it, so a failure tells a wrong
        // formula from a wrong default.
        EXPECT_FLOAT_EQ(engine::ease(engine::kDefaultEase, static_cast<float>(s.t)), s.progress);
        game.advanceTo(s.t);
        EXPECT_NEAR(o.transform().localPosition.x, s.progress, kNear);
    }
}

TEST(Tween, EaseFamiliesMirrorEachOther) {
    // Out is in played backwards, and in-out is symmetric about its midpoint; a wrong constant in
    // any curve breaks one of these.
    struct Family {
        const char* name;
        Ease in, out, inOut;
    };
    const Family families[] = {
        {"quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {"cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {"sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {"back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {"elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {"bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        // At 0.5 the in-out check compares a value with one minus itself, which forces the
        // midpoint to be one half.
        for (float t : {0.001f, 0.1f, 0.3f, 0.5f, 0.7f, 0.999f}) {
            // For the quad family at 0.3: in at 0.7 is 0.49, so out must be 0.51.
            EXPECT_NEAR(engine::ease(f.out, t), 1 - engine::ease(f.in, 1 - t), 1e-4f) << t;
            EXPECT_NEAR(engine::ease(f.inOut, t), 1 - engine::ease(f.inOut, 1 - t), 1e-4f) << t;
        }
        // The mirror checks would also pass for a curve that starts or ends in the wrong place, so
        // these pin its two ends. The tolerance is wider because the curve has already moved a
        // little at 0.001.
        EXPECT_NEAR(engine::ease(f.in, 0.001f), 0, 1e-2f);
        EXPECT_NEAR(engine::ease(f.in, 0.999f), 1, 1e-2f);
    }
}

TEST(Tween, SequenceAppendJoinAndInterval) {
    // Move 0 -> 1 with a scale joined to it, a pause, then a move on to 3. The sequence runs
    // linearly; the last move keeps its default easing and starts where the first one ended.
    testkit::Game game(testkit::GameOptions::bare());
    TweenSystem& tw = game.engine().tweens();
    GameObject& crab = game.world().createObject("Crab");
    std::vector<double> called;
    int done = 0;
    // append() puts a step at the end, and join() starts one together with the step appended last.
    // The first move runs from 0 to 1 s with the scale beside it until 0.5, the pause lasts until
    // 1.5 and the last move until 2.5.
    auto seq = tw.sequence()
                   .append(tw.move(crab, {1, 0, 0}, 1).setEase(Ease::Linear))
                   .join(tw.scale(crab, 2, 0.5f).setEase(Ease::Linear))
                   .appendInterval(0.5f)
                   .append(tw.move(crab, {3, 0, 0}, 1))
                   .appendCallback([&] { called.push_back(game.now()); })
                   .onComplete([&] { ++done; });
    // The joined scale is shorter than its move and adds nothing: 1 + 0.5 + 1.
    EXPECT_FLOAT_EQ(seq.duration(), 2.5f);
    EXPECT_EQ(tw.count(), 1u) << "the steps belong to the sequence";

    struct Sample {
        double t;
        float x, scale;
    };
    // At 0.25 the scale is half way from 1 to 2. At 2 the last move is half way in time, where the
    // default curve gives 0.75, so x is 1 + 2 * 0.75 = 2.5.
    for (Sample s :
         {Sample{0.25, 0.25f, 1.5f}, {0.75, 0.75f, 2}, {1.25, 1, 2}, {2, 2.5f, 2}, {2.5, 3, 2}}) {
        SCOPED_TRACE(s.t);
        game.advanceTo(s.t);
        EXPECT_NEAR(crab.transform().position().x, s.x, kNear);
        EXPECT_NEAR(crab.transform().localScale.x, s.scale, kNear);
    }
    // The callback sits at the very end of the sequence and must still run, exactly once, in the
    // frame that completes it.
    ASSERT_EQ(called.size(), 1u);
    EXPECT_NEAR(called[0], 2.5, 1e-6);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(tw.count(), 0u);
}

TEST(Tween, SequenceInsertPrependAndCallbacks) {
    testkit::Game game(testkit::GameOptions::bare());
    TweenSystem& tw = game.engine().tweens();
    GameObject& o = game.world().createObject("O");
    std::vector<std::string> calls;
    // Makes a callback that logs a label with the game time. The label is captured by value
    // because the parameter is gone when the callback runs; the list and the game are references
    // and outlive it.
    auto note = [&](const char* what) {
        return [&calls, &game, what] { calls.push_back(what + std::to_string(game.now())); };
    };
    // Before the last line, a is at 0.5, b at 1 and the move runs from 0 to 0.5. prependInterval()
    // shifts all of it by 0.25: a to 0.75, b to 1.25 and the move to 0.25 until 0.75.
    auto seq = tw.sequence()
                   .appendInterval(1)
                   .insertCallback(0.5f, note("a@"))
                   .appendCallback(note("b@"))
                   .insert(0, tw.localMove(o, {1, 0, 0}, 0.5f).setEase(Ease::Linear))
                   .prependInterval(0.25f);
    // Stands outside the sequence, so the prepended pause does not shift it and it comes first.
    tw.delayedCall(0.5f, note("call@"));
    EXPECT_FLOAT_EQ(seq.duration(), 1.25f);

    game.advanceTo(0.5);
    // The shifted move has run for 0.25 of its 0.5 seconds.
    EXPECT_NEAR(o.transform().localPosition.x, 0.5f, kNear);
    game.advanceTo(2);
    EXPECT_EQ(o.transform().localPosition.x, 1);
    // The expected times go through the same to_string(), whose six decimals hide tiny rounding in
    // the game time.
    std::vector<std::string> want = {"call@" + std::to_string(0.5), "a@" + std::to_string(0.75),
                                     "b@" + std::to_string(1.25)};
    EXPECT_EQ(calls, want);
}

TEST(Tween, LoopsRestartOrYoyo) {
    struct Counts {
        int steps = 0, completions = 0;
    };
    // Adds both counters to any kind of handle. The callbacks keep a reference to the counts,
    // which therefore must live as long as the tween runs.
    auto counted = [](auto h, Counts& n) {
        h.onStepComplete([&n] { ++n.steps; }).onComplete([&n] { ++n.completions; });
    };
    auto linear = [](engine::TweenHandle h) { return h.setEase(Ease::Linear); };
    struct Case {
        const char* name;
        std::function<void(TweenSystem&, GameObject&, Counts&)> make;
        std::vector<std::pair<double, float>> samples;  // (seconds, x)
        int steps, completions;
    };
    // An endless loop restarts from the start read in the first loop: reading it again would
    // start the second loop at 1 (or, relative, go on to 2).
    const std::vector<std::pair<double, float>> restarts = {
        {0.25, 0.25f}, {1.25, 0.25f}, {2.25, 0.25f}, {2.75, 0.75f}, {3, 0}};
    // The last two numbers are finished loops and completions. An endless tween has finished three
    // loops at 3 s but never completes; its sample there reads 0, because the fourth loop has
    // already begun.
    const Case cases[] = {
        {"endless",
         [&](TweenSystem& tw, GameObject& o, Counts& n) {
             // A loop count of -1 means without end.
             counted(linear(tw.localMove(o, {1, 0, 0}, 1)).setLoops(-1), n);
         },
         restarts, 3, 0},
        {"endless relative",
         [&](TweenSystem& tw, GameObject& o, Counts& n) {
             // Relative to a start of 0 the end is the same 1, so the samples match the plain case
             // as long as the start is read only once.
             counted(linear(tw.localMove(o, {1, 0, 0}, 1)).setRelative().setLoops(-1), n);
         },
         restarts, 3, 0},
        // Each loop of a sequence begins at the start values, also where its first step waits.
        {"endless sequence",
         [&](TweenSystem& tw, GameObject& o, Counts& n) {
             // One loop is a wait of 0.5 s and two moves of 0.25 s. At 0.6 the first move is 0.1 s
             // in, 0.4 of the way to 0.5, which gives 0.2. At 0.9 the second is 0.6 of the way
             // from 0.5 to 1, which gives 0.8. At 1.25 the second loop is waiting, and x must be
             // back at 0.
             counted(tw.sequence()
                         .appendInterval(0.5f)
                         .append(linear(tw.localMove(o, {0.5f, 0, 0}, 0.25f)))
                         .append(linear(tw.localMove(o, {1, 0, 0}, 0.25f)))
                         .setLoops(-1),
                     n);
         },
         {{0.25, 0}, {0.6, 0.2f}, {0.9, 0.8f}, {1.25, 0}, {2.9, 0.8f}, {3, 0}},
         3,
         0},
        {"yoyo twice",
         [&](TweenSystem& tw, GameObject& o, Counts& n) {
             // The way out and the way back count as one loop each, so there are two steps and one
             // completion. At 1.25 the way back is a quarter done, which gives 0.75, and the tween
             // ends where it began.
             counted(linear(tw.localMove(o, {1, 0, 0}, 1)).setLoops(2, engine::LoopType::Yoyo), n);
         },
         {{0.25, 0.25f}, {1.25, 0.75f}, {1.75, 0.25f}, {3, 0}},
         2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::Game game(testkit::GameOptions::bare());
        GameObject& o = game.world().createObject("O");
        Counts n;
        c.make(game.engine().tweens(), o, n);
        for (auto [t, x] : c.samples) {
            // The times count from the start of the game, so the samples of a case have to be in
            // rising order.
            game.advanceTo(t);
            EXPECT_NEAR(o.transform().localPosition.x, x, kNear) << "at " << t;
        }
        EXPECT_EQ(n.steps, c.steps);
        EXPECT_EQ(n.completions, c.completions);
        // Only a tween that has completed lets go of its object; the endless ones still hold it.
        EXPECT_EQ(game.engine().tweens().isTweening(o), c.completions == 0);
    }
}

TEST(Tween, RotateModes) {
    struct Case {
        const char* name;
        Vec3 start, to;
        RotateMode mode;
        bool relative;
        // Raw angles as they are stored. In the shortest case z passes 360 half way, being 350 +
        // 10, and ends on the 10 it was given; x goes down through 0 and ends as 350, not as -10.
        Vec3 half, end;
    };
    // Beyond360 takes the plain difference: x climbs 340 degrees from 10 to 350, so half way is
    // 180. The relative cases add to the start: 30 - 360 = -330, with -150 half way.
    const Case cases[] = {
        // x turns -20, z +20: each axis its own short way.
        {"shortest",
         {10, 0, 350},
         {350, 0, 10},
         RotateMode::Shortest,
         false,
         {0, 0, 360},
         {350, 0, 10}},
        {"beyond 360",
         {10, 0, 350},
         {350, 0, 10},
         RotateMode::Beyond360,
         false,
         {180, 0, 180},
         {350, 0, 10}},
        {"relative spin",
         {0, 0, 30},
         {0, 0, -360},
         RotateMode::Relative,
         false,
         {0, 0, -150},
         {0, 0, -330}},
        {"set relative spin",
         {0, 0, 30},
         {0, 0, -360},
         RotateMode::Shortest,
         true,
         {0, 0, -150},
         {0, 0, -330}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::Game game(testkit::GameOptions::bare());
        GameObject& star = game.world().createObject("Star");
        // Set before the first update, which is when the tween reads its start.
        star.transform().localEulerAngles = c.start;
        // The mode and setRelative() are two ways to the same result: the third case has only the
        // mode and the fourth only the flag.
        game.engine()
            .tweens()
            .rotate(star, c.to, 1, c.mode)
            .setEase(Ease::Linear)
            .setRelative(c.relative);
        game.advance(0.5);
        expectNear(star.transform().localEulerAngles, c.half);
        game.advance(0.5);
        expectNear(star.transform().localEulerAngles, c.end);
    }
}

TEST(Tween, JumpRisesOnAnEasedWayAndLands) {
    // One jump of height 2 from (0, 0) to (4, 1). The way there is eased with the default curve,
    // so the top comes when the eased time is one half, at 1 - sqrt(1/2) = 0.29 s, not at 0.5 s.
    testkit::Game game(testkit::GameOptions::bare());
    GameObject& frog = game.world().createObject("Frog");
    game.engine().tweens().jump(frog, {4, 1, 0}, 2, 1, 1);
    float top = 0;
    double topAt = 0;
    // Goes frame by frame to catch the highest point. The small margin keeps rounding in the
    // summed time from adding a frame after the landing.
    while (game.now() < 1 - 1e-9) {
        game.frame();
        Vec3 p = frog.transform().position();
        // The straight way climbs 1 over a distance of 4, so taking x / 4 off y leaves only the
        // height of the jump.
        float rise = p.y - p.x / 4;  // above the straight way from start to end
        if (rise > top) {
            top = rise;
            topAt = game.now();
        }
    }
    // The top usually lies between two frames, so the height is allowed a small error and the time
    // one frame.
    EXPECT_NEAR(top, 2, 1e-2f);
    EXPECT_NEAR(topAt, 1 - std::sqrt(0.5), 1.0 / 60);
    EXPECT_EQ(frog.transform().position(), Vec3(4, 1, 0));
}

TEST(Tween, FadeChangesAlphaOnlyColorAllFour) {
    // Any tinted component will do: a sprite fades, a UI image changes colour.
    testkit::Game game(testkit::GameOptions::bare());
    TweenSystem& tw = game.engine().tweens();
    auto& fading = game.world().createObject("Fading").addComponent<SpriteRenderer>();
    auto& tinted = game.world().createObject("Tinted").addComponent<engine::Image>();
    // No two channels that the fade must leave alone are equal, so a mix-up between them would
    // show.
    fading.color = {1, 0.5f, 0.25f, 1};
    tw.fade(fading, 0, 1).setEase(Ease::Linear);
    tw.color(tinted, {0, 0, 1, 0}, 1).setEase(Ease::Linear);

    game.advance(0.5);
    EXPECT_NEAR(fading.color.a, 0.5f, kNear);
    EXPECT_EQ(fading.color.r, 1);
    // The values half way follow from an image that starts opaque white: red and alpha are on
    // their way from 1 to 0, while blue is 1 at both ends.
    EXPECT_NEAR(tinted.color.r, 0.5f, kNear);
    EXPECT_NEAR(tinted.color.b, 1, kNear);
    EXPECT_NEAR(tinted.color.a, 0.5f, kNear);
    // Something else recolours the fading sprite meanwhile; the fade leaves that alone.
    fading.color = {0, 1, 0, fading.color.a};
    game.advance(0.5);
    // Red, green and blue are the ones set half way. A fade that wrote back a whole stored colour
    // would have brought the old ones back.
    EXPECT_EQ(fading.color, (Color{0, 1, 0, 0}));
    EXPECT_EQ(tinted.color, (Color{0, 0, 1, 0}));
}

TEST(Tween, Kill) {
    struct Case {
        const char* name;
        std::function<void(TweenSystem&, GameObject&)> kill;
        // State expected at the end of the case. A plain kill leaves x and alpha where they stood
        // at 0.5 s; a kill with completion takes them to their ends, 1 and 0, and runs both
        // completions.
        float x, alpha;
        int completions;
        bool othersRun;
    };
    // The returned 4 matches the tweens made for the eel: the move, the fade and the two scale
    // steps.
    const Case cases[] = {
        {"all", [](TweenSystem& tw, GameObject&) { tw.killAll(); }, 0.5f, 0.5f, 0, false},
        {"by target", [](TweenSystem& tw, GameObject& o) { tw.kill(o); }, 0.5f, 0.5f, 0, true},
        {"by target with completion",
         [](TweenSystem& tw, GameObject& o) { EXPECT_EQ(tw.kill(o, true), 4); }, 1, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::Game game(testkit::GameOptions::bare());
        TweenSystem& tw = game.engine().tweens();
        GameObject& eel = game.world().createObject("Eel");
        auto& sprite = eel.addComponent<SpriteRenderer>();
        GameObject& other = game.world().createObject("Other");
        int completions = 0, othersDone = 0, stepCalls = 0, grown = 0;
        auto moveEel = tw.localMove(eel, {1, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] {
            ++completions;
        });
        // Tweens on the object's components and steps of sequences go with it.
        tw.fade(sprite, 0, 1).setEase(Ease::Linear).onComplete([&] { ++completions; });
        // The sequence has no owner, so killing by target takes its scale steps but not the
        // sequence itself. Its callback still comes, and only killAll() stops it.
        tw.sequence()
            .append(tw.scale(eel, 2, 0.25f).onComplete([&] { ++grown; }))
            .append(tw.scale(eel, 3, 1))
            .appendCallback([&] { ++stepCalls; });
        tw.localMove(other, {1, 0, 0}, 1).onComplete([&] { ++othersDone; });
        // Belongs to no object either, so kill() on the eel must not reach it; it is the second of
        // othersDone.
        tw.delayedCall(2, [&] { ++othersDone; });

        // At 0.5 s the first scale step has been finished for 0.25 s and the second is under way,
        // so the kill meets one step of each kind.
        game.advance(0.5);
        c.kill(tw, eel);
        EXPECT_FALSE(tw.isTweening(eel));
        EXPECT_FALSE(tw.isTweening(sprite));
        EXPECT_FALSE(moveEel.isActive());
        // The handle is dead, so these settings must change nothing. A revived tween would show as
        // 100 more completions, or as an endless loop in the final count.
        moveEel.setEase(Ease::InBack).setLoops(-1).onComplete([&] { completions += 100; });
        // Runs on to 2.5 s, past the delayed call at 2.
        game.advance(2);

        EXPECT_NEAR(eel.transform().localPosition.x, c.x, kNear) << "stays where it stood";
        EXPECT_NEAR(sprite.color.a, c.alpha, kNear);
        // Holds for the kill with completion too: the step that had already finished does not
        // complete a second time.
        EXPECT_EQ(grown, 1) << "a finished step completes once";
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(stepCalls, c.othersRun ? 1 : 0) << "a sequence runs on without its killed step";
        EXPECT_EQ(othersDone, c.othersRun ? 2 : 0);
        EXPECT_EQ(tw.count(), 0u);
    }
}

TEST(Tween, DestroyedTargetEndsQuietly) {
    // The target goes away mid-tween: the tween ends at its next update, with no completion, no
    // further writes and no error.
    struct Case {
        const char* name;
        // Returns the handle to watch for a completion; writes counts what the tween does through
        // callbacks of its own.
        std::function<engine::TweenHandle(TweenSystem&, GameObject&, int& writes)> make;
        std::function<void(engine::World&, GameObject&)> destroy;
    };
    auto destroyObject = [](engine::World& w, GameObject& o) { w.destroy(o); };
    const Case cases[] = {
        {"moved object",
         [](TweenSystem& tw, GameObject& o, int&) {
             return tw.move(o, {1, 0, 0}, 1);
         },
         destroyObject},
        {"child of a destroyed object",
         [](TweenSystem& tw, GameObject& o, int&) {
             // The tween's target is the child and only the parent is destroyed, so the end has to
             // reach down the hierarchy.
             return tw.scale(o.world().createObject("Child", &o), 2, 1);
         },
         destroyObject},
        {"faded sprite",
         [](TweenSystem& tw, GameObject& o, int&) {
             // Here only the sprite goes and its object stays, so the tween has to follow the
             // component and not the object that carries it.
             return tw.fade(o.addComponent<SpriteRenderer>(), 0, 1);
         },
         [](engine::World& w, GameObject& o) { w.destroy(*o.getComponent<SpriteRenderer>()); }},
        {"value owned by a behaviour",
         [](TweenSystem& tw, GameObject& o, int& writes) {
             // The arguments are the owner, a reader for the start, a writer, the end value and
             // the seconds. The writer holds no reference to the owner, so only the owner's end
             // can stop it.
             return tw.value(
                 &o.addComponent<Owner>(), [] { return 0.f; }, [&writes](float) { ++writes; }, 1,
                 1);
         },
         destroyObject},
        {"owned delayed call",
         [](TweenSystem& tw, GameObject& o, int& writes) {
             // The last argument is the owner. The call is due at 0.5 s and the owner goes at
             // 0.25, so it must not run at all.
             return tw.delayedCall(
                 0.5f, [&writes] { ++writes; }, &o);
         },
         destroyObject},
        {"owned sequence",
         [](TweenSystem& tw, GameObject& o, int& writes) {
             tw.sequence(&o.addComponent<Owner>())
                 .appendInterval(0.5f)
                 .appendCallback([&writes] { ++writes; })
                 .onComplete([&writes] { ++writes; });
             return engine::TweenHandle();  // its callbacks count as writes
         },
         destroyObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::Game game(testkit::GameOptions::bare());
        TweenSystem& tw = game.engine().tweens();
        GameObject& o = game.world().createObject("Target");
        int writes = 0, done = 0;
        c.make(tw, o, writes).onComplete([&] { ++done; });
        game.advance(0.25);
        // The value tween has been writing since the start, so the test compares against this
        // count and not against zero.
        int writesBefore = writes;
        c.destroy(game.world(), o);
        // Runs to 1.25 s, past the end of each tween and callback above.
        game.advance(1);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(writes, writesBefore);
        EXPECT_EQ(tw.count(), 0u);
        EXPECT_EQ(game.errorCount(), 0u);
    }
}

TEST(Tween, MissingTargetWritesOneErrorAndNothingElse) {
    testkit::Game game(testkit::GameOptions::bare());
    TweenSystem& tw = game.engine().tweens();
    GameObject& gone = game.world().createObject("Gone");
    // These references are taken while the sprite and the object still exist, and are used after
    // both have been freed.
    Ref<SpriteRenderer> goneSprite(&gone.addComponent<SpriteRenderer>());
    Ref<GameObject> goneRef(&gone);
    game.world().destroy(gone);
    GameObject& queued = game.world().createObject("Queued");
    GameObject& seqTarget = game.world().createObject("SeqTarget");
    // This frame carries out the destruction of Gone. Queued is destroyed only after it, with no
    // frame in between, and so stays in the state between the two.
    game.frame();
    game.world().destroy(queued);  // still readable this frame, but on its way out

    struct Case {
        const char* name;
        std::function<engine::TweenHandle()> make;
    };
    const Case cases[] = {
        {"null object",
         [&] {
             // The cast gives the null a type, so that the call is made with an object pointer.
             return tw.move(static_cast<GameObject*>(nullptr), {1, 0, 0}, 1);
         }},
        {"freed object",
         [&] {
             return tw.jump(goneRef, {1, 0, 0}, 1, 1, 1);
         }},
        {"queued object",
         [&] {
             return tw.rotate(queued, {0, 0, 90}, 1);
         }},
        {"freed sprite", [&] { return tw.fade(goneSprite, 0, 1); }},
        {"freed owner",
         [&] {
             return tw.value(
                 goneRef, [] { return 0.f; }, [](float) {}, 1, 1);
         }},
    };
    // Shared by all the cases: no completion may run for any of the refused tweens.
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors add up over the cases, so each one counts from its own start.
        size_t errors = game.errorCount();
        // A refused tween still returns a handle that can be chained; the settings have no effect
        // and add no error line.
        engine::TweenHandle h = c.make().setEase(Ease::Linear).onComplete([&] { ++done; });
        EXPECT_EQ(game.errorCount(), errors + 1);
        EXPECT_FALSE(h.isActive());
        // A sequence takes the empty step without a second error and keeps its other steps.
        tw.sequence().append(h).append(tw.localMove(seqTarget, {1, 0, 0}, 0.1f));
        EXPECT_EQ(game.errorCount(), errors + 1);
    }
    game.advance(1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tw.count(), 0u);
    // The valid step after the empty one has run to its end, so the empty step did not stop its
    // sequence.
    EXPECT_EQ(seqTarget.transform().localPosition.x, 1);
}

TEST(Tween, StartAndRelativeEndAreReadAtFirstUpdate) {
    testkit::Game game(testkit::GameOptions::bare());
    GameObject& o = game.world().createObject("O");
    game.engine()
        .tweens()
        .localMove(o, {1, 0, 0}, 1)
        .setRelative()
        .setDelay(0.5f)
        .setEase(Ease::Linear);
    // Half of the delay: the tween has not read its start yet.
    game.advance(0.25);
    o.transform().localPosition.x = 5;  // the game moves it while the tween waits
    game.advanceTo(1);
    // The delay ends at 0.5 s with x at 5, so the relative end is 6, and half a second later the
    // object is half way, at 5.5. A start read when the tween was made would have given 0.5.
    EXPECT_NEAR(o.transform().localPosition.x, 5.5f, kNear);
    game.advanceTo(1.5);
    EXPECT_EQ(o.transform().localPosition.x, 6);
}

TEST(Tween, TweenMadeInACallbackFirstMovesNextFrame) {
    testkit::Game game(testkit::GameOptions::bare());
    TweenSystem& tw = game.engine().tweens();
    GameObject& o = game.world().createObject("O");
    int64_t madeIn = 0;
    // The completion runs inside the update of frame 30 and adds a tween to the system while the
    // system is going through its tweens.
    tw.localMove(o, {1, 0, 0}, 0.5f).onComplete([&] {
        madeIn = game.engine().time().frameCount();
        tw.localMove(o, {0, 0, 0}, 1).setEase(Ease::Linear);
    });
    game.advance(0.5);
    ASSERT_EQ(madeIn, game.engine().time().frameCount());
    // The new tween would already have pulled x below 1 if it had been updated in the frame that
    // made it.
    EXPECT_EQ(o.transform().localPosition.x, 1);
    // Only the new tween is left; the finished one is gone although its callback made another.
    EXPECT_EQ(tw.count(), 1u);
    game.frame();
    // One frame of a linear second from 1 to 0 takes off 1/60.
    EXPECT_NEAR(o.transform().localPosition.x, 1 - 1.f / 60, 1e-5f);
}
