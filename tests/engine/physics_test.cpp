// Colliders, the point query, the contact pass and pointer events on colliders, driven through
// the headless game frame by frame.
#include "platform/engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "testkit/testkit.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Writes every pointer and contact callback of its object as "<object> <event>[ <other>]".
class Recorder : public Script<Recorder> {
public:
    // Must be set before the first callback, since note dereferences it unchecked;
    // PhysicsTest::object does so as it adds the component.
    Events* log = nullptr;
    /// Runs after each event with its text, so that a test can act in the middle of a pass.
    std::function<void(const std::string&)> then;

    void onPointerDown() override { note("down"); }
    void onPointerDrag() override { note("drag"); }
    void onPointerUp() override { note("up"); }
    void onPointerEnter() override { note("enter"); }
    void onPointerExit() override { note("exit"); }
    void onContactEnter(Collider2D& other) override { note("enter " + other.gameObject().name); }
    void onContactStay(Collider2D& other) override {
        // The suffix records whether the pointer went up in this same frame, which lets a test see
        // how the contact pass and the release are ordered.
        note("stay " + other.gameObject().name + (engine().input().pointerUp() ? " released" : ""));
    }
    void onContactExit(Collider2D& other) override { note("exit " + other.gameObject().name); }

private:
    void note(const std::string& what) {
        std::string line = gameObject().name + " " + what;
        // Logged before the hook runs, so whatever the hook sets off appears after the event that
        // caused it.
        log->push_back(line);
        if (then) then(line);
    }
};

// Follows the pointer while its object is dragged, as a draggable piece does.
class FollowPointer : public Script<FollowPointer> {
public:
    void onPointerDrag() override {
        const Input& in = engine().input();
        // Needs a main camera in the world, which SetUp provides. The z from the camera is dropped
        // to keep the piece at depth 0.
        Vec3 p = Camera::main(world())->screenToWorld(in.pointerPosition(), in.screenSize());
        transform().localPosition = {p.x, p.y, 0};
    }
};

// A U opening upwards: arms x in [0,1] and [2,3], base y in [0,1], height 3.
const Path kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// Common ground for the physics tests. Recorders made through object or mover write into one list,
// so the order of its entries is the order of callbacks across objects. A test steps the game,
// then compares take() with the expected lines. gtest builds a new fixture for each test, but
// cases looped inside one test share the world and the log, so they must destroy their objects and
// let that take effect before the next case.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { world().createObject("Main Camera").addComponent<Camera>(); }

    World& world() { return game.world(); }
    Physics2D& physics() { return game.engine().physics(); }

    /// An object that records its callbacks into `events`.
    GameObject& object(const std::string& name, Vec2 at = {}, GameObject* parent = nullptr) {
        GameObject& o = world().createObject(name, parent);
        o.transform().localPosition = at;
        o.addComponent<Recorder>().log = &events;
        return o;
    }
    // A collider by itself takes part in point queries and pointer events, but two plain boxes
    // report no contact to each other.
    BoxCollider2D& box(GameObject& o, Vec2 size = {1, 1}) {
        auto& b = o.addComponent<BoxCollider2D>();
        b.size = size;
        return b;
    }
    // The KinematicBody2D is what makes contacts happen: a pair is reported when at least one side
    // has it.
    GameObject& mover(const std::string& name, Vec2 at) {
        GameObject& o = object(name, at);
        box(o);
        o.addComponent<KinematicBody2D>();
        return o;
    }
    // Empties the log as it returns it, so each expectation sees just the events since the
    // previous take.
    Events take() { return std::exchange(events, {}); }

    testkit::Game game{testkit::GameOptions::bare()};
    Events events;
};

TEST_F(PhysicsTest, ATapPressesThenEntersThenReleasesTheColliderUnderIt) {
    GameObject& button = object("Button", {1, 2});
    // Two by one around (1, 2) covers x 0 to 2 and y 1.5 to 2.5, so x = 1.9 hits and x = 2.1
    // misses.
    BoxCollider2D& collider = box(button, {2, 1});
    EXPECT_EQ(physics().overlapPoint({1.9f, 2.4f}), &collider);
    EXPECT_EQ(physics().overlapPoint({2.1f, 2}), nullptr);

    game.press({1.5f, 2});
    // The press goes out before the enter of the same frame.
    EXPECT_EQ(take(), (Events{"Button down", "Button enter"}));
    EXPECT_EQ(physics().pressedCollider(), &collider);
    // Release clears the pressed collider but not the hover, so the exit comes later, when the
    // pointer moves away.
    game.release();
    EXPECT_EQ(take(), (Events{"Button up"}));
    EXPECT_EQ(physics().pressedCollider(), nullptr);
    game.moveTo({-2, -2});
    EXPECT_EQ(take(), (Events{"Button exit"}));
}

TEST_F(PhysicsTest, ShapesFollowTheWorldMatrix) {
    enum class Kind { Box, Circle, U };
    struct Case {
        const char* name;
        Kind kind;
        Vec3 euler;
        Vec2 scale, offset, parentScale;
        Rect bounds;
        // World points, several of them close to an edge. For the squashed circle, (0.2, 0.4) lies
        // inside the bounds yet outside the ellipse with half axes 0.25 and 0.5, so a test of
        // bounds alone would fail.
        std::vector<Vec2> hits, misses;
    } cases[] = {
        // clang-format off
        // name, kind, euler, scale, offset, parent scale, bounds, hits, misses
        {"box turned a quarter", Kind::Box, {0, 0, 90}, {2, 1}, {}, {1, 1}, {-0.5f, -1, 1, 2},
         {{0, 0.95f}, {0.45f, -0.95f}}, {{0.9f, 0}, {0.55f, 0}}},
        {"box with offset and scale", Kind::Box, {}, {2, 0.5f}, {1, 0}, {1, 1},
         {1, -0.25f, 2, 0.5f}, {{1.1f, 0}, {2.9f, 0.2f}}, {{0.9f, 0}, {3.1f, 0}, {2, 0.3f}}},
        {"box under a scaled parent", Kind::Box, {}, {1, 1}, {}, {3, 2}, {-1.5f, -1, 3, 2},
         {{1.4f, 0.95f}}, {{1.6f, 0}, {0, 1.05f}}},
        {"circle squashed by a turn about y", Kind::Circle, {0, 60, 0}, {1, 1}, {}, {1, 1},
         {-0.25f, -0.5f, 0.5f, 1}, {{0.2f, 0}, {0, 0.45f}}, {{0.3f, 0}, {0.2f, 0.4f}}},
        {"circle scaled and turned", Kind::Circle, {0, 0, 90}, {2, 0.5f}, {}, {1, 1},
         {-0.25f, -1, 0.5f, 2}, {{0, 0.95f}, {0.2f, 0}}, {{0.3f, 0}, {0, 1.05f}}},
        {"concave U", Kind::U, {}, {1, 1}, {}, {1, 1}, {0, 0, 3, 3},
         {{0.5f, 2.5f}, {1.5f, 0.5f}, {2.5f, 2}}, {{1.5f, 2}, {3.5f, 1}, {1.5f, 1.1f}}},
        {"U upside down", Kind::U, {0, 0, 180}, {1, 1}, {}, {1, 1}, {-3, -3, 3, 3},
         {{-0.5f, -2.5f}}, {{-1.5f, -2}, {0.5f, 0.5f}}},
        // clang-format on
    };
    // Bounds are x, y, width, height in world space. A 2 by 1 box turned a quarter becomes 1 wide
    // and 2 high, hence {-0.5, -1, 1, 2}. A circle of radius 0.5 turned 60 degrees about y keeps
    // half its width, as cos 60 is 0.5, hence a half width of 0.25.
    for (const Case& t : cases) {
        GameObject& parent = world().createObject(t.name);
        parent.transform().localScale = {t.parentScale.x, t.parentScale.y, 1};
        GameObject& o = object("Shape", {}, &parent);
        o.transform().localEulerAngles = t.euler;
        o.transform().localScale = {t.scale.x, t.scale.y, 1};
        Collider2D* c = nullptr;
        if (t.kind == Kind::Box) c = &o.addComponent<BoxCollider2D>();
        if (t.kind == Kind::Circle) c = &o.addComponent<CircleCollider2D>();
        if (t.kind == Kind::U) {
            auto& poly = o.addComponent<PolygonCollider2D>();
            poly.setPath(0, kU);
            c = &poly;
        }
        // The offset is in local space and is scaled with the object: 1 under an x scale of 2 puts
        // the box's centre at x = 2, so it spans 1 to 3.
        c->offset = t.offset;
        Rect b = c->bounds();
        EXPECT_NEAR(b.x, t.bounds.x, 1e-5f) << t.name;
        EXPECT_NEAR(b.y, t.bounds.y, 1e-5f) << t.name;
        EXPECT_NEAR(b.w, t.bounds.w, 1e-5f) << t.name;
        EXPECT_NEAR(b.h, t.bounds.h, 1e-5f) << t.name;
        for (Vec2 p : t.hits)
            EXPECT_EQ(physics().overlapPoint(p), c) << t.name << " " << p.x << "," << p.y;
        for (Vec2 p : t.misses)
            EXPECT_EQ(physics().overlapPoint(p), nullptr) << t.name << " " << p.x << "," << p.y;
        // Destruction is queued, so a frame must pass before the next case, or its shape would
        // share the origin with this one.
        world().destroy(parent);
        game.frame();
    }
}

TEST_F(PhysicsTest, ColliderOutOfPlayIsNeverHitAndShadowsNothing) {
    struct Parts {
        GameObject& parent;
        GameObject& obj;
        BoxCollider2D& box;
    };
    struct Case {
        const char* name;
        // Takes the collider out of play in one particular way, by its size, its transform, its
        // enabled or active state, or its destruction.
        std::function<void(Parts&)> ruin;
    } cases[] = {
        {"zero scale",
         [](Parts& p) {
             p.obj.transform().localScale = {0, 0, 1};
         }},
        {"zero width",
         [](Parts& p) {
             p.obj.transform().localScale = {0, 1, 1};
         }},
        {"turned edge-on", [](Parts& p) { p.obj.transform().localEulerAngles.y = 90; }},
        {"zero size",
         [](Parts& p) {
             p.box.size = {1, 0};
         }},
        {"disabled", [](Parts& p) { p.box.setEnabled(false); }},
        {"inactive", [](Parts& p) { p.obj.setActive(false); }},
        {"under an inactive parent", [](Parts& p) { p.parent.setActive(false); }},
        {"queued for destruction", [](Parts& p) { p.obj.world().destroy(p.obj); }},
        {"collider destroyed alone", [](Parts& p) { p.obj.world().destroy(p.box); }},
    };
    // The floor lies behind Top at z = 1 and reaches past it on each side, so it is what a query
    // should find once Top no longer counts.
    GameObject& floor = object("Floor");
    BoxCollider2D& below = box(floor, {6, 6});
    floor.transform().localPosition.z = 1;
    for (const Case& t : cases) {
        GameObject& parent = world().createObject("Parent");
        GameObject& top = object("Top", {}, &parent);
        BoxCollider2D& collider = box(top);
        // Shows that Top wins while it is in play; without this the checks below could pass for
        // the wrong reason.
        ASSERT_EQ(physics().overlapPoint({0, 0}), &collider) << t.name;
        Parts parts{parent, top, collider};
        t.ruin(parts);
        // Checked straight after the change, with no frame in between: queries must see the new
        // state at once, even when destruction is merely queued.
        EXPECT_FALSE(collider.overlapPoint({0, 0})) << t.name;
        EXPECT_FALSE(collider.isQueryable()) << t.name;
        EXPECT_EQ(physics().overlapPoint({0, 0}), &below) << t.name;
        EXPECT_EQ(physics().overlapPointAll({0, 0}), (std::vector<Collider2D*>{&below})) << t.name;
        game.tap({0, 0});
        EXPECT_EQ(take(), (Events{"Floor down", "Floor enter", "Floor up"})) << t.name;
        world().destroy(parent);
        // The point is outside the floor, whose y ends at -3, so the hover ends and the next tap
        // produces an enter again. The take after it drops the floor's exit.
        game.moveTo({-3, -5});
        take();
    }
}

TEST_F(PhysicsTest, TopmostDrawnColliderWins) {
    struct Side {
        int order = 0;
        float z = 0;
        int group = -1;  // sorting group order of a parent; -1 for none
    };
    struct Case {
        const char* name;
        Side first, second;
        // Sorting group comes before sorting order, and order before z, where the smaller z is
        // nearer. On a full tie the collider made later wins. In the last case a group order of 1
        // beats an ungrouped order of 9 with a z of -9.
        bool firstWins;
    } cases[] = {
        {"same place: the later one", {}, {}, false},
        {"higher sorting order", {1, 0}, {0, 0}, true},
        {"nearer z", {0, -1}, {0, 0}, true},
        {"order before z", {0, -5}, {1, 0}, false},
        {"sorting group lifts its members", {0, 0, 1}, {9, -9}, true},
    };
    for (const Case& t : cases) {
        std::vector<Collider2D*> made;
        std::vector<GameObject*> roots;
        for (const Side& s : {t.first, t.second}) {
            GameObject* parent = nullptr;
            // The group sits on a parent, not on the shape itself, so the case also covers a
            // member taking its place from an ancestor.
            if (s.group >= 0) {
                parent = &world().createObject("Group");
                parent->addComponent<SortingGroup>().sortingOrder = s.group;
                roots.push_back(parent);
            }
            GameObject& o = object(made.empty() ? "First" : "Second", {}, parent);
            // Holds root objects alone, because destroying a group's object takes the shape
            // beneath it along.
            if (!parent) roots.push_back(&o);
            o.transform().localPosition.z = s.z;
            o.addComponent<SpriteRenderer>().sortingOrder = s.order;
            made.push_back(&box(o));
        }
        Collider2D* winner = made[t.firstWins ? 0 : 1];
        Collider2D* loser = made[t.firstWins ? 1 : 0];
        EXPECT_EQ(physics().overlapPoint({0.2f, 0.2f}), winner) << t.name;
        // The full query lists colliders from front to back, so its first entry agrees with
        // overlapPoint.
        EXPECT_EQ(physics().overlapPointAll({0.2f, 0.2f}),
                  (std::vector<Collider2D*>{winner, loser}))
            << t.name;
        // The press must pick the same winner as the query, and the collider beneath hears
        // nothing.
        game.press({0.2f, 0.2f});
        std::string name = winner->gameObject().name;
        EXPECT_EQ(take(), (Events{name + " down", name + " enter"})) << t.name;
        game.release();
        for (GameObject* r : roots) world().destroy(*r);
        game.moveTo({-3, -5});
        take();
    }
}

TEST_F(PhysicsTest, OverlapsUseThePlacedShapesExactly) {
    using Make = std::function<Collider2D&(GameObject&)>;
    // Returns a builder that puts the shape on whatever object it is given. The captures are
    // copies, since the builder outlives this call.
    auto circle = [](float r, Vec3 euler = {}) -> Make {
        return [=](GameObject& o) -> Collider2D& {
            o.transform().localEulerAngles = euler;
            auto& c = o.addComponent<CircleCollider2D>();
            c.radius = r;
            return c;
        };
    };
    auto square = [](Vec3 euler = {}) -> Make {
        return [=](GameObject& o) -> Collider2D& {
            o.transform().localEulerAngles = euler;
            return o.addComponent<BoxCollider2D>();
        };
    };
    Make u = [](GameObject& o) -> Collider2D& {
        auto& p = o.addComponent<PolygonCollider2D>();
        p.setPath(0, kU);
        return p;
    };
    // The distances sit just either side of the limit. Two circles of radius 0.5 meet at 1. A unit
    // square turned 45 degrees reaches 0.707, so it meets another square at 1.207: 1.18 overlaps,
    // 1.24 does not. The squashed circle reaches 0.25 + 0.5 = 0.75, short of 0.8. The U's notch is
    // 1 wide, so a unit square in it shares edges with the arms, and that counts as overlap.
    struct Case {
        const char* name;
        Make a;
        Make b;
        Vec2 bAt;
        bool overlap;
    } cases[] = {
        {"circles apart", circle(0.5f), circle(0.5f), {1.02f, 0}, false},
        {"circles touching", circle(0.5f), circle(0.5f), {0.98f, 0}, true},
        {"circle in the U's notch", u, circle(0.45f), {1.5f, 2}, false},
        {"circle reaching the U's arms", u, circle(0.55f), {1.5f, 2}, true},
        {"square filling the U's notch", u, square(), {1.5f, 2.2f}, true},
        {"diamond corner reaching a square", square({0, 0, 45}), square(), {1.18f, 0}, true},
        {"diamond corner short of a square", square({0, 0, 45}), square(), {1.24f, 0}, false},
        {"squashed circle short of a square", circle(0.5f, {0, 60, 0}), square(), {0.8f, 0}, false},
        {"circle reaching a square", circle(0.5f), square(), {0.95f, 0}, true},
    };
    for (const Case& t : cases) {
        GameObject& oa = world().createObject("A");
        GameObject& ob = world().createObject("B");
        ob.transform().localPosition = t.bAt;
        Collider2D& a = t.a(oa);
        Collider2D& b = t.b(ob);
        EXPECT_EQ(Physics2D::overlaps(a, b), t.overlap) << t.name;
        // The test must not depend on which shape comes first, though the pairs mix different
        // collider kinds.
        EXPECT_EQ(Physics2D::overlaps(b, a), t.overlap) << t.name;
        // No object here has a KinematicBody2D, so this query, unlike the contact pass, works
        // without one. The collider itself is not in its own result.
        EXPECT_EQ(physics().overlapCollider(a),
                  t.overlap ? std::vector<Collider2D*>{&b} : std::vector<Collider2D*>{})
            << t.name;
        world().destroy(oa);
        world().destroy(ob);
        game.frame();
    }
}

TEST_F(PhysicsTest, ContactEntersStaysAndExitsWhenOneSideIsKinematic) {
    struct Case {
        const char* name;
        bool markA, markB;
    } cases[] = {
        {"mover on a wall", true, false},
        {"wall under a mover", false, true},
        {"two movers", true, true},
        {"no mover", false, false},
    };
    for (const Case& t : cases) {
        GameObject& a = object("A", {-2, 0});
        GameObject& b = object("B", {0, 0});
        Collider2D& ca = box(a);
        Collider2D& cb = box(b);
        if (t.markA) a.addComponent<KinematicBody2D>();
        if (t.markB) b.addComponent<KinematicBody2D>();
        game.frame();
        EXPECT_EQ(take(), Events{}) << t.name;
        // One marked side is enough; with none, the boxes still overlap but no event comes and
        // touching stays false.
        bool contacts = t.markA || t.markB;
        auto expect = [&](const std::string& what) {
            // Both sides hear of the contact, A first, even when B is the one that carries the
            // marker.
            return contacts ? Events{"A " + what + " B", "B " + what + " A"} : Events{};
        };
        // The unit boxes meet when their centres are less than 1 apart: 0.6 overlaps, and the
        // later move to 1.1 leaves a gap of 0.1.
        a.transform().localPosition = {-0.6f, 0, 0};
        game.frame();
        EXPECT_EQ(take(), expect("enter")) << t.name;
        EXPECT_EQ(physics().touching(ca, cb), contacts) << t.name;
        game.frame();
        EXPECT_EQ(take(), expect("stay")) << t.name;
        a.transform().localPosition = {-1.1f, 0, 0};
        game.frame();
        EXPECT_EQ(take(), expect("exit")) << t.name;
        EXPECT_FALSE(physics().touching(ca, cb)) << t.name;
        // The contact has already ended, so destroying both sides must not report a second exit.
        world().destroy(a);
        world().destroy(b);
        game.frame();
        EXPECT_EQ(take(), Events{}) << t.name;
    }
}

TEST_F(PhysicsTest, ContactEndsWhenASideLeavesPlayWhileTouching) {
    struct Case {
        const char* name;
        std::function<void(GameObject& wall, GameObject& mover)> act;
        // The log of the one frame after act. A deactivated wall gets no exit of its own, while a
        // wall with just its collider disabled or destroyed still does, because its Recorder
        // remains active.
        Events next;
    } cases[] = {
        {"wall collider disabled",
         [](GameObject& w, GameObject&) { w.getComponent<BoxCollider2D>()->setEnabled(false); },
         {"Mover exit Wall", "Wall exit Mover"}},
        {"wall deactivated",
         [](GameObject& w, GameObject&) { w.setActive(false); },
         {"Mover exit Wall"}},
        {"wall collider destroyed",
         [](GameObject& w, GameObject&) { w.world().destroy(*w.getComponent<BoxCollider2D>()); },
         {"Mover exit Wall", "Wall exit Mover"}},
        {"marker removed",
         [](GameObject&, GameObject& m) { m.world().destroy(*m.getComponent<KinematicBody2D>()); },
         {"Mover exit Wall", "Wall exit Mover"}},
        {"mover scaled to nothing",
         [](GameObject&, GameObject& m) { m.transform().localScale = {}; },
         {"Mover exit Wall", "Wall exit Mover"}},
        // Destroyed by a callback of the pass: its own stay still runs, and the survivor gets the
        // exit when the wall is freed at the end of the frame.
        {"wall destroyed during the pass",
         [](GameObject& w, GameObject& m) {
             // The hook outlives this call and, in the end, the wall too. It touches the wall on a
             // stay event alone, and the exit that follows the destruction does not match.
             m.getComponent<Recorder>()->then = [&w](const std::string& e) {
                 if (e == "Mover stay Wall") w.world().destroy(w);
             };
         },
         {"Mover stay Wall", "Wall stay Mover", "Mover exit Wall"}},
    };
    for (const Case& t : cases) {
        GameObject& m = mover("Mover", {0.5f, 0});
        GameObject& w = object("Wall");
        box(w);
        game.frame();
        ASSERT_EQ(take(), (Events{"Mover enter Wall", "Wall enter Mover"})) << t.name;
        t.act(w, m);
        game.frame();
        EXPECT_EQ(take(), t.next) << t.name;
        // A second frame shows that the exit is given once and not repeated.
        game.frame();
        EXPECT_EQ(take(), Events{}) << t.name;
        world().destroy(m);
        // Found by name instead of through w, because in the last case the wall has already been
        // freed and w no longer refers to a live object.
        for (GameObject* r : world().roots())
            if (r->name == "Wall") world().destroy(*r);
        game.frame();
        take();
    }
}

TEST_F(PhysicsTest, CallbacksMayDestroyDisableAndCreateDuringThePass) {
    GameObject& a = mover("A", {0, 0});
    // These three overlap each other as well as A, but none has a KinematicBody2D, so the pairs
    // with A are the ones reported.
    for (const char* name : {"B", "C", "D"}) box(object(name, {0.3f, 0}));
    GameObject& c = *world().find("C");
    GameObject& d = *world().find("D");
    a.getComponent<Recorder>()->then = [&](const std::string& e) {
        // Limits the changes to the first pass, as the enter for B comes once; otherwise each
        // later event would create another E.
        if (e != "A enter B") return;
        world().destroy(c);
        d.getComponent<BoxCollider2D>()->setEnabled(false);
        box(object("E", {-0.3f, 0}));
    };
    game.frame();
    // C and D went out of play before their turn; E joins in the next pass.
    EXPECT_EQ(take(), (Events{"A enter B", "B enter A"}));
    game.frame();
    EXPECT_EQ(take(), (Events{"A stay B", "B stay A", "A enter E", "E enter A"}));
    // D has been left out since it was disabled, so it enters afresh. It is reported between B and
    // E although its contact is the newest.
    d.getComponent<BoxCollider2D>()->setEnabled(true);
    game.frame();
    EXPECT_EQ(take(),
              (Events{"A stay B", "B stay A", "A enter D", "D enter A", "A stay E", "E stay A"}));
}

TEST_F(PhysicsTest, ContactsMatchPairwiseOverlapAmongMany) {
    // A grid of walls crossed by movers on slanted paths: every pair the pass reports must be a
    // pair that overlaps, and the other way round.
    std::vector<Collider2D*> all, moving;
    // Lays out 12 by 10 walls, 120 in total, with every third one on a diagonal a circle so that
    // movers meet both kinds.
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 10; ++j) {
            GameObject& o = world().createObject("Wall");
            o.transform().localPosition = {-3.3f + 0.6f * i, -5.4f + 1.2f * j, 0};
            if ((i + j) % 3 == 0) {
                o.addComponent<CircleCollider2D>().radius = 0.35f;
            } else {
                o.addComponent<BoxCollider2D>().size = {0.5f, 0.8f};
            }
            all.push_back(o.getComponent<Collider2D>());
        }
    }
    for (int k = 0; k < 6; ++k) {
        GameObject& o = world().createObject("Mover");
        o.addComponent<KinematicBody2D>();
        // Each mover is turned 17 degrees more than the one before, from 0 to 85, so edges meet at
        // many angles. Odd ones are thin boxes, even ones concave L shapes.
        o.transform().localEulerAngles.z = 17.f * k;
        if (k % 2) {
            o.addComponent<BoxCollider2D>().size = {0.9f, 0.3f};
        } else {
            o.addComponent<PolygonCollider2D>().setPath(
                0, {{0, 0}, {0.9f, 0}, {0.9f, 0.6f}, {0.6f, 0.6f}, {0.6f, 0.2f}, {0, 0.2f}});
        }
        all.push_back(o.getComponent<Collider2D>());
        moving.push_back(all.back());
    }
    int touchingPairs = 0;
    for (int f = 0; f < 90; ++f) {
        for (size_t k = 0; k < moving.size(); ++k) {
            float t = f / 90.f;
            // All movers start at (-3.5, -6) and cross to the right at the same speed, but climb
            // at different rates: the first rises about 2 units, the last about 12. Starting
            // together also makes movers touch movers.
            moving[k]->transform().localPosition = {-3.5f + 7 * t, -6 + 12 * t * (k + 1) / 6.f, 0};
        }
        game.frame();
        // Brute force over all pairs: 126 colliders make 7875 pairs a frame. The direct overlap
        // test is the reference against which the pass is compared.
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                // Pairs of walls are expected not to be touching, whether or not their shapes
                // overlap.
                bool kinematic = std::count(moving.begin(), moving.end(), all[i]) ||
                                 std::count(moving.begin(), moving.end(), all[j]);
                bool expected = kinematic && Physics2D::overlaps(*all[i], *all[j]);
                ASSERT_EQ(physics().touching(*all[i], *all[j]), expected)
                    << "frame " << f << " pair " << i << "," << j;
                touchingPairs += expected;
            }
        }
    }
    // Without this the test would still pass if the movers met nothing, since false would equal
    // false for each pair.
    EXPECT_GT(touchingPairs, 100);
}

TEST_F(PhysicsTest, ContactStaySeesTheReleaseBeforeTheColliderReleaseCallback) {
    // Made without a Recorder, so the log holds the piece's side of the contact alone.
    GameObject& slot = world().createObject("Slot");
    slot.transform().localPosition = {0, 3, 0};
    box(slot, {2, 2});
    GameObject& piece = mover("Piece", {0, -3});
    piece.addComponent<FollowPointer>();
    game.press({0, -3});
    game.moveTo({0, 3});
    // Lets the contact settle after the drag into the slot, so that the release falls on a stay
    // and not on an enter.
    game.frame();
    take();
    game.release();
    // A contact handler can therefore act on a drop before the piece's own onPointerUp runs. In
    // the next frame the suffix is gone, as pointerUp holds for the release frame alone.
    EXPECT_EQ(take(), (Events{"Piece stay Slot released", "Piece up"}));
    game.frame();
    EXPECT_EQ(take(), (Events{"Piece stay Slot"}));
}

TEST_F(PhysicsTest, DragAndReleaseGoToThePressedColliderWhereverThePointerIs) {
    box(object("A", {-1, 0}));
    box(object("B", {1, 0}));
    game.press({-1, 0});
    EXPECT_EQ(take(), (Events{"A down", "A enter"}));
    game.moveTo({1, 0});
    EXPECT_EQ(take(), (Events{"A drag", "A exit", "B enter"}));
    // The pointer stands still here, yet the drag is sent again: it comes with each frame while
    // held, not with each movement.
    game.frame();
    EXPECT_EQ(take(), (Events{"A drag"}));
    game.release();
    EXPECT_EQ(take(), (Events{"A up"}));
    // B stays hovered after the release, so a quiet frame brings neither an exit nor a new enter.
    game.frame();
    EXPECT_EQ(take(), Events{});

    // A press that lands on nothing gives nothing to release, even over a collider.
    game.press({0, 3});
    EXPECT_EQ(take(), (Events{"B exit"}));
    game.moveTo({-1, 0});
    EXPECT_EQ(take(), (Events{"A enter"}));
    game.release();
    EXPECT_EQ(take(), Events{});
}

TEST_F(PhysicsTest, PressedColliderDestroyedWhileHeldGetsNoMore) {
    GameObject& a = object("A", {-1, 0});
    box(a);
    a.getComponent<Recorder>()->then = [&](const std::string& e) {
        // Destroys the pressed object from inside its own callback, the moment at which the
        // pressed and hovered colliders still refer to it.
        if (e == "A drag") world().destroy(a);
    };
    game.press({-1, 0});
    game.moveTo({-1.2f, 0});
    EXPECT_EQ(take(), (Events{"A down", "A enter", "A drag"}));
    // Still inside the place the box covered, x from -1.5 to -0.5, so the silence comes from the
    // destruction and not from the pointer having left.
    game.moveTo({-1.3f, 0});
    game.release();
    EXPECT_EQ(take(), Events{});
    EXPECT_EQ(physics().pressedCollider(), nullptr);
    EXPECT_EQ(physics().hoveredCollider(), nullptr);
}

TEST_F(PhysicsTest, ColliderTracedFromASpriteRingHitsTheRingOnly) {
    // A ring 300 pixels across: outer radius 140, inner 70; at 150 pixels a unit that is
    // 0.93 and 0.47 units.
    auto mask = std::make_shared<AlphaMask>();
    mask->width = mask->height = 300;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            // Measured from the pixel's centre, hence the added 0.5, to the middle of the 300
            // pixel image.
            float r = std::hypot(x + 0.5f - 150, y + 0.5f - 150);
            mask->alpha.push_back(r <= 140 && r >= 70 ? 255 : 0);
        }
    }
    Sprite ring;
    ring.name = "test/ring";
    ring.width = ring.height = 300;
    ring.alpha = mask;
    const Sprite* sprite = game.engine().assets().addSprite(ring);

    GameObject& o = object("Ring", {1, -1});
    auto& poly = o.addComponent<PolygonCollider2D>();
    ASSERT_TRUE(poly.fitToSprite(*sprite));
    // One path for the outer edge and one for the hole; a single path would make the middle solid.
    EXPECT_EQ(poly.pathCount(), 2u);
    // Points relative to the ring's centre at scale 1. Distances such as 0.5 and 0.78 fall between
    // the radii 0.47 and 0.93; the misses lie in the hole or, at 0.99, outside.
    const std::vector<Vec2> hits = {{0.7f, 0}, {0, -0.7f}, {-0.55f, 0.55f}, {0.5f, 0}};
    const std::vector<Vec2> misses = {{0, 0}, {0.3f, 0.1f}, {0.99f, 0}, {0.7f, 0.7f}};
    // The paths are traced once and not refitted, so the second round shows that they follow the
    // object's scale.
    for (float scale : {1.f, 2.f}) {
        o.transform().localScale = {scale, scale, 1};
        for (Vec2 p : hits)
            EXPECT_TRUE(poly.overlapPoint(Vec2{1, -1} + p * scale)) << p.x << "," << p.y;
        for (Vec2 p : misses)
            EXPECT_FALSE(poly.overlapPoint(Vec2{1, -1} + p * scale)) << p.x << "," << p.y;
    }
    // The loop leaves the scale at 2, so the point at 0.7 now lies 1.4 from the centre.
    game.tap({1 + 0.7f * 2, -1});
    EXPECT_EQ(take(), (Events{"Ring down", "Ring enter", "Ring up"}));
    // The hole takes no press: the tap merely ends the hover.
    game.tap({1, -1});
    EXPECT_EQ(take(), (Events{"Ring exit"}));
}

}  // namespace
}  // namespace engine
