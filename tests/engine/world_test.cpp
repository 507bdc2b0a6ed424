// Objects, handles, instantiate, the order of one frame, and screen loads.
#include <gtest/gtest.h>

#include "testkit/testkit.h"

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// Records the moments it sees, with the frame number, into a shared journal.
struct Journal : engine::Script<Journal> {
    // Stays null until the test sets it. addComponent() on an active object runs awake() before it
    // returns, so a journal bound afterwards misses that first moment.
    std::vector<std::string>* out = nullptr;
    std::string label;
    // Entries look like "B:update@2": label, moment, frame count. The label is read at the time of
    // the note, so it must be set before the moment it should mark.
    void note(const std::string& what) {
        if (out)
            out->push_back(label + ":" + what + "@" + std::to_string(engine().time().frameCount()));
    }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    // Also runs for objects still alive when the game is torn down, which is why the journal
    // vector must be declared before the game.
    void onDestroy() override { note("destroy"); }
};

// One handle to an object and one to a component, so that copying can be checked for both kinds.
// The lookup tests use it as a plain component with no behaviour of its own.
struct Holder : engine::Script<Holder> {
    Ref<GameObject> target;
    Ref<Holder> peer;
};

}  // namespace

TEST(World, FirstUse) {
    // Objects form a tree; handles are weak and read empty once the object is freed.
    testkit::Game game(testkit::GameOptions::bare());
    GameObject& fish = game.world().createObject("Fish");
    GameObject& fin = game.world().createObject("Fin", &fish);
    fish.transform().localPosition = {1, 2, 0};
    fin.transform().localPosition = {0.5f, 0, 0};
    // The child's position adds to its parent's: 1 + 0.5 in x and 2 + 0 in y.
    EXPECT_EQ(fin.transform().position(), Vec3(1.5f, 2, 0));
    EXPECT_EQ(game.world().find("Fish/Fin"), &fin);

    Ref<GameObject> handle(&fin);
    // Only the parent is destroyed, yet the child is marked at once as well. Both stay in memory
    // until the frame ends, so handles still resolve and code must ask destroyed() to know.
    game.world().destroy(fish);
    EXPECT_EQ(handle.get(), &fin) << "still readable until the end of the frame";
    EXPECT_TRUE(fin.destroyed());
    game.frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(game.world().find("Fish"), nullptr);
}

TEST(World, HandleOfAReusedSlotStaysEmpty) {
    testkit::Game game(testkit::GameOptions::bare());
    Ref<GameObject> old(&game.world().createObject("A"));
    game.world().destroy(*old);
    // The slot is freed only at the end of a frame; without this one the next object could not
    // take it over. The old handle must then read empty instead of resolving to the newcomer.
    game.frame();
    GameObject& fresh = game.world().createObject("B");
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<GameObject>(&fresh).get(), &fresh);
}

TEST(World, StartRunsBeforeFirstUpdateAndDestroyAtEndOfFrame) {
    std::vector<std::string> j;  // outlives the game, whose teardown still writes to it
    testkit::Game game(testkit::GameOptions::bare());
    auto& a = game.world().createObject("A").addComponent<Journal>();
    a.out = &j;  // awake ran inside addComponent, before `out` was set: bind first
    j.clear();
    // Between beginBuild() and endBuild() awake() is held back, so B's journal is bound and
    // labelled in time and its awake is recorded, unlike A's.
    game.world().beginBuild();
    auto& b = game.world().createObject("B").addComponent<Journal>();
    b.out = &j;
    b.label = "B";
    game.world().endBuild();
    a.label = "A";
    game.frame();
    // Destroyed between frames 1 and 2, B still gets its update in frame 2 and is removed at the
    // end of that frame, after A and B have both updated.
    game.world().destroy(b.gameObject());
    game.frame();
    game.frame();
    // All starts come before any update within frame 1, and frame 3 has A alone. Entries from
    // awake carry 0 because no frame has run yet.
    std::vector<std::string> want = {"B:awake@0",  "A:start@1",   "B:start@1",
                                     "A:update@1", "B:update@1",  "A:update@2",
                                     "B:update@2", "B:destroy@2", "A:update@3"};
    EXPECT_EQ(j, want);
}

TEST(World, InstantiateCopiesTreeAndRemapsInnerReferences) {
    testkit::Game game(testkit::GameOptions::bare());
    GameObject& outside = game.world().createObject("Outside");
    GameObject& root = game.world().createObject("Crab");
    GameObject& claw = game.world().createObject("Claw", &root);
    auto& h = root.addComponent<Holder>();
    // The three references cover the cases: from the root down to a child, from the child out of
    // the tree, and from the child back up to a component on the root.
    h.target = &claw;  // inside the tree
    auto& hc = claw.addComponent<Holder>();
    hc.target = &outside;  // outside the tree
    hc.peer = &h;
    root.transform().localPosition = {2, 3, 0};

    GameObject& copy = game.world().instantiate(root);
    GameObject* copyClaw = copy.findChild("Claw");
    // These stop the test here, since the lines below dereference the copied claw. It must also be
    // a new object, not the original found again.
    ASSERT_NE(copyClaw, nullptr);
    ASSERT_NE(copyClaw, &claw);
    auto* ch = copy.getComponent<Holder>();
    auto* chc = copyClaw->getComponent<Holder>();
    // References to something inside the tree now point at its counterpart in the copy, for
    // objects and components alike. The one leading outside is kept as it was.
    EXPECT_EQ(ch->target.get(), copyClaw);
    EXPECT_EQ(chc->target.get(), &outside);
    EXPECT_EQ(chc->peer.get(), ch);
    EXPECT_EQ(copy.transform().position(), Vec3(2, 3, 0));
    EXPECT_EQ(h.target.get(), &claw) << "the original is untouched";
}

TEST(World, InstantiateTemplateAwakensAfterTheBuild) {
    std::vector<std::string> j;  // outlives the game, whose teardown still writes to it
    testkit::Game game(testkit::GameOptions::bare());
    // The return type is spelled out because a lambda would otherwise deduce a plain GameObject
    // from the return statement and not a reference to the one in the world.
    engine::Template tmpl{"Bubble", [&j](engine::World& w) -> GameObject& {
                              GameObject& o = w.createObject("Bubble");
                              auto& jr = o.addComponent<Journal>();
                              jr.out = &j;
                              jr.label = "bubble";
                              // The journal is bound by now, so an awake that ran during the build
                              // after this binding would be recorded. The entry appears only once
                              // instantiate() has finished building.
                              EXPECT_TRUE(j.empty()) << "awake must wait for the whole tree";
                              return o;
                          }};
    GameObject& parent = game.world().createObject("Tray");
    GameObject& b = game.world().instantiate(tmpl, &parent);
    EXPECT_EQ(b.transform().parent(), &parent);
    EXPECT_EQ(j, std::vector<std::string>{"bubble:awake@0"});
}

TEST(World, FindByNameTagAndType) {
    testkit::Game game(testkit::GameOptions::bare());
    GameObject& a = game.world().createObject("Shell");
    a.tag = "Pearl";
    GameObject& hidden = game.world().createObject("Hidden");
    hidden.tag = "Pearl";
    hidden.addComponent<Holder>();
    // From here on every lookup by tag, name or type passes over this object. Only
    // findObjectOfType() with true, which takes in inactive objects, still finds its component.
    hidden.setActive(false);
    EXPECT_EQ(game.world().findWithTag("Pearl"), &a);
    EXPECT_EQ(game.world().findObjectsWithTag("Pearl").size(), 1u);
    EXPECT_EQ(game.world().find("Hidden"), nullptr);
    EXPECT_EQ(game.world().findObjectOfType<Holder>(), nullptr);
    EXPECT_NE(game.world().findObjectOfType<Holder>(true), nullptr);
}

TEST(World, ScreenLoadAtEndOfFrameKeepsKeptObjects) {
    testkit::Game game(testkit::GameOptions::bare());
    int built = 0;
    game.engine().registerScreen("One", [&](engine::World& w) {
        ++built;
        w.createObject("Thing");
    });
    game.engine().registerScreen("Two", [&](engine::World& w) { w.createObject("Other"); });
    // Switches at once, with no frame needed, so "Thing" exists on the next lines. loadScreen()
    // below only queues the change.
    game.engine().loadScreenNow("One");
    GameObject& keeper = game.world().createObject("Keeper");
    keeper.dontDestroyOnLoad();
    // Taken as a handle because the object is freed with its screen; a plain pointer would dangle
    // by the time it is checked.
    Ref<GameObject> thing(game.world().find("Thing"));

    game.engine().loadScreen("Two");
    EXPECT_EQ(game.engine().activeScreen(), "One") << "not before the end of the frame";
    game.frame();
    EXPECT_EQ(game.engine().activeScreen(), "Two");
    EXPECT_FALSE(thing);
    EXPECT_NE(game.world().find("Keeper"), nullptr);
    EXPECT_NE(game.world().find("Other"), nullptr);
    EXPECT_TRUE(game.logged("screen Two"));

    // An unknown name changes nothing: the active screen stays and exactly one error is logged.
    game.engine().loadScreen("Nowhere");
    game.frame();
    EXPECT_EQ(game.engine().activeScreen(), "Two");
    EXPECT_EQ(game.errorCount(), 1u);
}

TEST(World, DeactivationStopsUpdatesAndReactivationRunsAwakeOnce) {
    std::vector<std::string> j;  // outlives the game, whose teardown still writes to it
    testkit::Game game(testkit::GameOptions::bare());
    GameObject& o = game.world().createObject("O");
    // Deactivated before the component is added, so awake() does not run inside addComponent() and
    // the journal can be bound first.
    o.setActive(false);
    auto& jr = o.addComponent<Journal>();
    jr.out = &j;
    jr.label = "o";
    game.frame();
    EXPECT_TRUE(j.empty()) << "no awake while inactive";
    o.setActive(true);
    game.frame();
    o.setActive(false);
    game.frame();
    o.setActive(true);
    // Activation runs awake at once, while the count is still 1; start and update follow in frame
    // 2. Frame 3 passes inactive and leaves no entry, and the second activation adds no further
    // awake.
    EXPECT_EQ(j, (std::vector<std::string>{"o:awake@1", "o:start@2", "o:update@2"}));
}

TEST(World, ChildOfADestroyedParentGoesWithIt) {
    testkit::Game game(testkit::GameOptions::bare());
    GameObject& parent = game.world().createObject("Parent");
    // The parent is only marked at this point and freed at the end of the frame, so it can still
    // be given children. Both the one created under it and the one moved there must be freed with
    // it.
    game.world().destroy(parent);
    Ref<GameObject> born(&game.world().createObject("Born", &parent));
    Ref<GameObject> moved(&game.world().createObject("Moved"));
    moved->transform().setParent(&parent);
    game.frame();
    EXPECT_FALSE(born);
    EXPECT_FALSE(moved);
}

TEST(World, SetSiblingIndexMovesOneObjectAmongItsSiblings) {
    struct Case {
        const char* moved;
        int index;
        const char* order;
    };
    // The index is the place the object has afterwards, counted with it taken out first: A to 2
    // gives BCAD. Values out of range go to the nearest end, so 99 means last and -3 means first.
    const Case cases[] = {
        {"D", 1, "ADBC"}, {"A", 2, "BCAD"}, {"B", 99, "ACDB"}, {"C", -3, "CABD"}, {"A", 0, "ABCD"},
    };
    for (const Case& c : cases) {
        testkit::Game game(testkit::GameOptions::bare());
        GameObject& parent = game.world().createObject("Parent");
        for (const char* name : {"A", "B", "C", "D"}) {
            game.world().createObject(name, &parent);
            game.world().createObject(name);  // the same again as a root
        }
        auto orderOf = [](const std::vector<GameObject*>& list) {
            std::string order;
            // Skips "Parent" so that the same expected string serves for the children and for the
            // roots.
            for (GameObject* o : list) order += o->name == "Parent" ? "" : o->name;
            return order;
        };
        parent.findChild(c.moved)->transform().setSiblingIndex(c.index);
        EXPECT_EQ(orderOf(parent.transform().children()), c.order) << c.moved << " to " << c.index;
        // Among the roots "Parent" comes first, so the same move lands one place earlier.
        GameObject* root = nullptr;
        // Searches the roots only, which excludes the children of the same name. An index of -3
        // becomes -2 here and still lands in front, even before "Parent".
        for (GameObject* r : game.world().roots()) root = r->name == c.moved ? r : root;
        root->transform().setSiblingIndex(c.index + 1);
        EXPECT_EQ(orderOf(game.world().roots()), c.order) << c.moved << " to " << c.index;
    }
}

TEST(World, FindInScreenPassesOverKeptRoots) {
    // A kept service made on an earlier screen comes first in the hierarchy; a screen that looks
    // for its own "Canvas" must not get the service's.
    testkit::Game game(testkit::GameOptions::bare());
    GameObject& service = game.world().createObject("Panel");
    GameObject& keptCanvas = game.world().createObject("Canvas", &service);
    service.dontDestroyOnLoad();
    GameObject& kept = game.world().createObject("Canvas");
    kept.dontDestroyOnLoad();
    GameObject& own = game.world().createObject("Canvas");
    game.world().createObject("Button", &own);

    // A plain find() goes through the tree in order and reaches the canvas nested in the kept
    // Panel first, ahead of both root canvases.
    EXPECT_EQ(game.world().find("Canvas"), &keptCanvas);
    EXPECT_EQ(game.world().findInScreen("Canvas"), &own);
    EXPECT_EQ(game.world().findInScreen("Canvas/Button"), own.transform().children()[0]);
    // Panel exists but is a kept root itself, so the search within the screen has nothing to
    // return. This form asks for a component on the named object.
    EXPECT_EQ(game.world().findInScreen<engine::Transform>("Panel"), nullptr);
}

TEST(World, ComponentLookupsFollowAddsRemovalsAndCopies) {
    // An object remembers what it was asked for; every change to its components must show.
    testkit::Game game(testkit::GameOptions::bare());
    GameObject& crab = game.world().createObject("Crab");
    // These two ask before anything is there, so that a remembered "none" would show up as a
    // failure once the first Holder is added.
    EXPECT_EQ(crab.getComponent<Holder>(), nullptr);
    EXPECT_TRUE(crab.getComponents<Holder>().empty());
    auto& first = crab.addComponent<Holder>();
    EXPECT_EQ(crab.getComponent<Holder>(), &first) << "added after a lookup found none";
    auto& second = crab.addComponent<Holder>();
    EXPECT_EQ(crab.getComponent<Holder>(), &first);
    EXPECT_EQ(crab.getComponents<Holder>(), (std::vector<Holder*>{&first, &second}));
    EXPECT_EQ(crab.getComponent<Behaviour>(), &first) << "a base type is its own lookup";

    // Destroys one component, not the object. Lookups must move on to the second Holder at once,
    // before the frame that frees the first, and give the same answer after it.
    game.world().destroy(first);
    EXPECT_EQ(crab.getComponent<Holder>(), &second) << "a destroyed one is gone at once";
    game.frame();
    EXPECT_EQ(crab.getComponent<Holder>(), &second);
    EXPECT_EQ(crab.getComponent<Behaviour>(), &second);
    EXPECT_EQ(crab.getComponents<Holder>(), (std::vector<Holder*>{&second}));

    // A copy answers with its own components, though the original was asked before.
    GameObject& copy = game.world().instantiate(crab);
    Holder* copied = copy.getComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &second);
    EXPECT_EQ(&copied->gameObject(), &copy);

    // With its last Holder gone the original finds nothing, also through the base type, while the
    // copy's component is unaffected.
    game.world().destroy(second);
    game.frame();
    EXPECT_EQ(crab.getComponent<Holder>(), nullptr);
    EXPECT_EQ(crab.getComponent<Behaviour>(), nullptr);
    EXPECT_EQ(copy.getComponent<Holder>(), copied);
}
