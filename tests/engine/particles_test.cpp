// Particle systems: bursts and emission, life and removal, colour and size over life, drawing,
// and repeatable runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/particles.h"
#include "platform/engine/render.h"
#include "testkit/testkit.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;
using engine::Vec2;

namespace {

// Builds particle systems on objects in a test game, steps that game by frames or by seconds, and
// compares the live particles or the draw items with values worked out by hand. The sprite made
// here is the link between the two sides: a system is given its pointer, and particleItems later
// picks that system's items out of the built frame by comparing the same pointer. Settings go onto
// the component before the first frame runs, because a burst at time 0 goes out at the start.
const engine::Sprite* dot(testkit::Game& game) {
    engine::Sprite s;
    s.name = "fx/dot";
    s.width = s.height = 30;
    return game.engine().assets().addSprite(s);
}

// The pointers refer to items inside the frame that buildFrame hands out, not to copies, so use
// them before the game moves on or another frame is built.
std::vector<const engine::DrawItem*> particleItems(testkit::Game& game,
                                                   const engine::Sprite* sprite) {
    std::vector<const engine::DrawItem*> out;
    for (const engine::DrawItem& item : game.engine().buildFrame().items)
        if (item.sprite == sprite) out.push_back(&item);
    return out;
}

}  // namespace

TEST(Particles, FirstUseABurstEndsWithItsObjectsRemoval) {
    // The small splash shown where something happened: one burst of short-lived particles, and
    // the effect's object takes itself away after the last one.
    struct Case {
        engine::StopAction stopAction;
        bool objectRemains;
    };
    for (const Case& c :
         {Case{engine::StopAction::Destroy, false}, Case{engine::StopAction::None, true}}) {
        testkit::Game game;
        GameObject& splash = game.world().createObject("Splash");
        splash.transform().localPosition = {1, 2, 0};
        auto& ps = splash.addComponent<ParticleSystem>();
        ps.bursts = {{0, 8}};
        ps.startLifetime = {0.5f, 1};
        ps.startSpeed = {1, 2};
        ps.spread = 60;
        ps.sprites = {dot(game)};
        ps.stopAction = c.stopAction;
        // Ref turns false once the object is gone, while ps is a plain reference. That is why the
        // loop below tests handle before it touches ps.
        Ref<GameObject> handle(&splash);

        game.frame();
        EXPECT_EQ(ps.particles().size(), 8u);
        int frames = 1;
        while (handle && ps.isAlive() && frames < 120) {
            // The longest life left before the step. If the object vanishes during the step, this
            // must have been no more than one frame, 1/60 s, plus rounding slack.
            float longest = 0;
            for (const engine::Particle& p : ps.particles())
                longest = std::max(longest, p.lifetime - p.age);
            game.frame();
            ++frames;
            // Gone in the very frame the last particle died, and not before.
            if (!handle) {
                EXPECT_LE(longest, 1.f / 60 + 1e-3f);
            }
        }
        // One frame has run before the loop and a life of one second lasts 60 more, which gives
        // 61. The loop's own limit of 120 just stops a system that fails to die.
        EXPECT_LE(frames, 61) << "the longest life is one second";
        EXPECT_EQ(static_cast<bool>(handle), c.objectRemains);
        if (handle) {
            game.frames(3);
            EXPECT_TRUE(handle);
            EXPECT_FALSE(ps.isAlive());
        }
    }
}

TEST(Particles, BurstsAndRateEmitOnTheirSchedule) {
    struct Case {
        const char* name;
        float duration;
        bool looping;
        float rate;
        std::vector<engine::ParticleBurst> bursts;
        double after;
        size_t count;
    };
    // Worked counts: 10 a second for 1 s gives 10. Bursts 3 + 2 + 1 give 6, as the one at exactly
    // the duration counts and the one at 1.5 s does not. A 0.5 s loop run for 1.2 s bursts at 0,
    // 0.5 and 1, so 3 * 4 = 12. A rate of 4 over 0.5 s adds 2 to a burst of 5.
    const Case cases[] = {
        {"rate over one cycle", 1, false, 10, {}, 2.0, 10},
        {"bursts inside the cycle only",
         1,
         false,
         0,
         {{0, 3}, {0.5f, 2}, {1, 1}, {1.5f, 7}},
         2.0,
         6},
        {"a loop repeats its burst", 0.5f, true, 0, {{0, 4}}, 1.2, 12},
        {"bursts and rate together", 0.5f, false, 4, {{0.25f, 5}}, 1.0, 7},
    };
    for (const Case& c : cases) {
        testkit::Game game;
        auto& ps = game.world().createObject("Bubbles").addComponent<ParticleSystem>();
        ps.duration = c.duration;
        ps.looping = c.looping;
        ps.rateOverTime = c.rate;
        ps.bursts = c.bursts;
        // Longer than the longest run, so no particle dies and the live count equals the number
        // emitted.
        ps.startLifetime = 10;
        ps.sprites = {dot(game)};
        game.advance(c.after);
        EXPECT_EQ(ps.particles().size(), c.count) << c.name;
        EXPECT_EQ(ps.isEmitting(), c.looping) << c.name;
    }
}

TEST(Particles, ColourAndSizeFollowTheirLife) {
    testkit::Game game;
    const engine::Sprite* sprite = dot(game);
    GameObject& star = game.world().createObject("Star");
    star.transform().localPosition = {1, 2, 0};
    auto& ps = star.addComponent<ParticleSystem>();
    ps.bursts = {{0, 1}};
    ps.startSpeed = 0;
    ps.startSize = 2;
    ps.startColor = {1, 1, 1, 0.8f};
    ps.sizeOverLife = {{0, 1}, {1, 3}};
    ps.colorOverLife = {{0, Color::white()}, {0.5f, {1, 0.5f, 0, 1}}, {1, {1, 0, 0, 0}}};
    ps.sortingOrder = 5;
    ps.sprites = {sprite};

    struct Case {
        double at;  // of a one-second life
        Color color;
        float size;
    };
    // The start values are multiplied by the curves. At 0.25 the size curve gives 1.5, times 2 is
    // 3; green is halfway from 1 to 0.5. At 0.75 the alpha curve gives 0.5, times 0.8 is 0.4.
    const Case cases[] = {
        {0.25, {1, 0.75f, 0.5f, 0.8f}, 3},
        {0.5, {1, 0.5f, 0, 0.8f}, 4},
        {0.75, {1, 0.25f, 0, 0.4f}, 5},
    };
    for (const Case& c : cases) {
        // Times are absolute and the game is shared by the cases, so they must stay in rising
        // order.
        game.advanceTo(c.at);
        auto items = particleItems(game, sprite);
        ASSERT_EQ(items.size(), 1u) << c.at;
        const engine::DrawItem& item = *items[0];
        EXPECT_EQ(item.layer, engine::DrawLayer::World);
        EXPECT_EQ(item.key.order, 5);
        EXPECT_NEAR(item.color.g, c.color.g, 1e-3f) << c.at;
        EXPECT_NEAR(item.color.b, c.color.b, 1e-3f) << c.at;
        EXPECT_NEAR(item.color.a, c.color.a, 1e-3f) << c.at;
        EXPECT_NEAR(item.transform.a, c.size, 1e-3f) << c.at;
        EXPECT_NEAR(item.transform.tx, 1, 1e-4f);
        EXPECT_NEAR(item.transform.ty, 2, 1e-4f);
    }
}

TEST(Particles, WorldSpaceParticlesStayBehindWhenTheObjectMoves) {
    for (bool worldSpace : {true, false}) {
        testkit::Game game;
        const engine::Sprite* sprite = dot(game);
        GameObject& jet = game.world().createObject("Jet");
        auto& ps = jet.addComponent<ParticleSystem>();
        ps.bursts = {{0, 1}};
        ps.direction = 0;
        ps.startSpeed = 1;
        ps.gravity = {0, -2};
        ps.worldSpace = worldSpace;
        ps.sprites = {sprite};
        game.advance(0.5);
        // The object moves and turns after the particle has left it. Until now it stood unturned
        // at the origin, where local and world positions are the same.
        jet.transform().localPosition = {0, 3, 0};
        jet.transform().localEulerAngles = {0, 0, 90};
        game.frame();

        // Half a second of flight to the right, falling under gravity.
        Vec2 flown = ps.particles()[0].position;
        EXPECT_NEAR(flown.x, 0.5f + 1.f / 60, 1e-3f);
        EXPECT_LT(flown.y, -0.2f);
        // A local particle is carried along: a quarter turn maps (x, y) to (-y, x), then the move
        // adds 3 to y.
        Vec2 expected = worldSpace ? flown : Vec2{-flown.y, 3 + flown.x};
        Vec2 drawn = ps.worldPosition(ps.particles()[0]);
        EXPECT_NEAR(drawn.x, expected.x, 1e-4f) << worldSpace;
        EXPECT_NEAR(drawn.y, expected.y, 1e-4f) << worldSpace;
        auto items = particleItems(game, sprite);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_NEAR(items[0]->transform.tx, expected.x, 1e-4f) << worldSpace;
        EXPECT_NEAR(items[0]->transform.ty, expected.y, 1e-4f) << worldSpace;
    }
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
    auto run = [](uint64_t seed) {
        testkit::GameOptions options;
        options.seed = seed;
        testkit::Game game(options);
        GameObject& fountain = game.world().createObject("Fountain");
        auto& ps = fountain.addComponent<ParticleSystem>();
        ps.rateOverTime = 30;
        ps.bursts = {{0, 10}};
        ps.startLifetime = {0.5f, 2};
        ps.startSpeed = {1, 3};
        ps.spread = 90;
        ps.radius = 0.5f;
        ps.gravity = {0, -3};
        ps.sprites = {dot(game)};
        game.advance(0.75);
        std::vector<Vec2> positions;
        for (const engine::Particle& p : ps.particles()) positions.push_back(p.position);
        return positions;
    };
    const std::vector<Vec2> first = run(7);
    // Guards against comparing two empty or nearly empty runs, which would match whatever the seed
    // did.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}
