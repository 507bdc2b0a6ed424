// The peg puzzle played as a child plays it: pieces dragged from the tray onto their holes, drops
// that miss, the tray refilled from the waiting pieces, the hint hand, the change button, and the
// next board after a full one, kept in the shared state across the reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "activities/puzzles/peg_puzzle/peg_puzzle.h"
#include "platform/engine/physics.h"
#include "shell/data_manager.h"
#include "shell/hints.h"
#include "testkit/testkit.h"

using activities::collidePegScript;
using activities::pegPuzzleScript;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;
// Tray slots from left to right, 1.73 apart. On a fresh board piece i starts in slot i for the
// first four pieces.
const std::vector<Vec2> kSlots = {
    {-2.595f, -5.4f}, {-0.865f, -5.4f}, {0.865f, -5.4f}, {2.595f, -5.4f}};
constexpr Vec2 kHint{-0.8f, 5.5f};
constexpr Vec2 kChange{0.8f, 5.5f};
// Where the hand rests while no hint is being shown; tests take this position to mean that the
// hand is away.
constexpr Vec2 kHandParking{-7.53f, -5.27f};
// Painted water between the holes of board 1.
constexpr Vec2 kOpenWater{2.4f, -1.1f};

class PegPuzzle : public ::testing::Test {
protected:
    testkit::Game game;

    void SetUp() override { game.loadScreen("PegPuzzle"); }

    /// The screen as a new visit with the shared board number set to `board`.
    void openBoard(int board) {
        // The board number is read from the shared state when the screen loads, so it has to be
        // set before loadScreen.
        shell::DataManager::instance->whichPegPuzzle = board;
        game.loadScreen("PegPuzzle");
        ASSERT_EQ(manager().whichImg, board);
    }

    pegPuzzleScript& manager() {
        // Looked up on every call because a reload replaces the manager. Don't keep the returned
        // reference across a board change.
        return *game.world().findInScreen<pegPuzzleScript>("PuzzleManager");
    }
    const std::vector<const engine::Sprite*>& picturesOf(int board) {
        using Pictures = std::vector<const engine::Sprite*> pegPuzzleScript::*;
        // Pointers to the ten picture lists, in board order: board 0 uses sprBottom1 and board 9
        // uses sprBottom10. The index binds before the member access, so one entry is picked and
        // then applied to the manager.
        static constexpr Pictures kBoards[] = {
            &pegPuzzleScript::sprBottom1, &pegPuzzleScript::sprBottom2,
            &pegPuzzleScript::sprBottom3, &pegPuzzleScript::sprBottom4,
            &pegPuzzleScript::sprBottom5, &pegPuzzleScript::sprBottom6,
            &pegPuzzleScript::sprBottom7, &pegPuzzleScript::sprBottom8,
            &pegPuzzleScript::sprBottom9, &pegPuzzleScript::sprBottom10};
        return manager().*kBoards[board];
    }
    GameObject& piece(int i) { return manager().bottomObjs[static_cast<size_t>(i)]->gameObject(); }
    collidePegScript& peg(int i) { return *piece(i).getComponent<collidePegScript>(); }
    Vec2 at(int i) { return piece(i).transform().position().xy(); }
    float scaleOf(int i) { return piece(i).transform().localScale.x; }
    GameObject& hole(int i) {
        // A hole is found through the name of the picture its piece carries, as a child of the
        // current board. Two pictures with one name would lead to the same hole.
        std::string name =
            activities::pegSpriteName(piece(i).getComponent<engine::SpriteRenderer>()->sprite);
        return *manager().cloned->findChild(name);
    }
    Vec2 holeAt(int i) { return hole(i).transform().position().xy(); }
    bool holeFilled(int i) {
        // A hole is dark until its piece has arrived and turns white then, so its colour tells
        // whether it is filled.
        return hole(i).getComponent<engine::SpriteRenderer>()->color == engine::Color::white();
    }
    // The number of pieces on the current board. The bottomObjs list can be longer, as it may hold
    // spare tray objects.
    int pieces() { return manager().totalObjNo[static_cast<size_t>(manager().whichImg)]; }
    GameObject& hand() { return manager().hint->gameObject(); }
    bool touchOpen() { return shell::DataManager::instance->TouchedEnabled; }
    int screenLoads() {
        const auto& lines = game.log();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const auto& l) {
            return l.text == "screen PegPuzzle";
        }));
    }
    int played(const std::string& prefix) {
        std::vector<std::string> clips = game.soundsPlayed();
        return static_cast<int>(std::count_if(
            clips.begin(), clips.end(), [&](const auto& c) { return c.starts_with(prefix); }));
    }
    /// Effects are made at the top of the hierarchy.
    int effectsNamed(const std::string& name) {
        const auto& roots = game.world().roots();
        return static_cast<int>(std::count_if(roots.begin(), roots.end(), [&](GameObject* o) {
            return !o->destroyed() && o->name == name;
        }));
    }

    // Here t is the clock value to reach, without the extra frame for a stamp. That is why the
    // tests subtract kFrame or 2 * kFrame when they stop just before an event.
    void advanceTo(double t) { game.advance(t - game.now()); }
    /// Picks piece `i` up where it lies, carries it to `to` and lets go; returns the time of the
    /// frame that took the release.
    double drag(int i, Vec2 to) {
        // The piece is picked up where it is at this moment, so it must lie in the tray, not be
        // parked or on its way.
        game.press(at(i));
        game.moveTo(to);
        game.release();
        return game.now();
    }
    double place(int i) { return drag(i, holeAt(i)); }
    /// Places every piece still in the tray, lowest first, until the board is full; returns the
    /// time of the last release.
    double fillBoard() {
        double last = 0;
        while (manager().countDone < pieces()) {
            int next = -1;
            // Skips pieces already placed and those still parked at x = -8.35. It relies on the
            // tray holding at least one piece for as long as the board is not full.
            for (int i = 0; i < pieces() && next < 0; ++i)
                if (piece(i).tag != "pegPuzzlePartDone" && at(i).x != -8.35f) next = i;
            last = place(next);
            // Long enough for the 0.3 s hop into the hole and the 0.2 s growth of the piece that
            // moves up, so the next drag finds the tray at rest.
            game.advance(0.35);
        }
        return last;
    }
};

bool near(Vec2 a, Vec2 b, float eps = 1e-4f) {
    // Measures the straight distance between the points, not each axis by itself.
    return (a - b).length() <= eps;
}

}  // namespace

TEST_F(PegPuzzle, EveryBoardDealsFourPiecesToTheTrayAndParksTheRest) {
    ASSERT_EQ(manager().totalObjNo.size(), 10u);
    for (int board = 0; board < 10; ++board) {
        SCOPED_TRACE(board);
        openBoard(board);
        const auto& pictures = picturesOf(board);
        // Every piece needs a tray object, but there may be more objects than pieces, so this is a
        // lower bound.
        ASSERT_GE(manager().bottomObjs.size(), static_cast<size_t>(pieces()));
        ASSERT_LE(pieces(), 20);
        EXPECT_EQ(manager().cloned->name, "Board" + std::to_string(board));
        EXPECT_EQ(manager().cloned->transform().parent(), &manager().gameObject());
        EXPECT_EQ(manager().cloned->transform().siblingIndex(), 5);
        EXPECT_EQ(manager().cloned->transform().childCount(), static_cast<size_t>(pieces()));

        for (int i = 0; i < pieces(); ++i) {
            SCOPED_TRACE(i);
            auto* picture = piece(i).getComponent<engine::SpriteRenderer>()->sprite;
            EXPECT_EQ(picture, pictures[static_cast<size_t>(i)]);
            // The box collider must have given way to a polygon, so that a piece is touched by its
            // own outline.
            EXPECT_EQ(piece(i).getComponent<engine::BoxCollider2D>(), nullptr);
            EXPECT_NE(piece(i).getComponent<engine::PolygonCollider2D>(), nullptr);
            // Shrunk to the tray's 1.37 square, never blown up.
            Vec2 size = picture->size();
            // The largest scale that fits both sides, capped at 1. A picture 2.74 by 1.37 gives
            // min(0.5, 1, 1) = 0.5; one of 1 by 1 keeps its size.
            float s = std::min({1.37f / size.x, 1.37f / size.y, 1.f});
            EXPECT_FLOAT_EQ(manager().BtmSprtScaleX[static_cast<size_t>(i)], s);
            // The first four lie in the tray at their fitted scale. The rest wait at the parking
            // spot with scale zero, and keep their fitted scale in BtmSprtScaleX for when they
            // move up.
            if (i < 4) {
                EXPECT_TRUE(near(at(i), kSlots[static_cast<size_t>(i)]));
                EXPECT_FLOAT_EQ(scaleOf(i), s);
            } else {
                EXPECT_TRUE(near(at(i), {-8.35f, -5.45f}));
                EXPECT_EQ(piece(i).transform().localScale, Vec3(0, 0, 0));
            }
            // Its hole: its own, named after its picture, dark, and apart from every other hole.
            EXPECT_EQ(hole(i).tag, "shadowObjs");
            // Compares addresses with the holes of all earlier pieces, which catches two pictures
            // that share a name.
            for (int j = 0; j < i; ++j) EXPECT_NE(&hole(j), &hole(i)) << j;
            EXPECT_FALSE(holeFilled(i));
            auto* shape = hole(i).getComponent<engine::PolygonCollider2D>();
            ASSERT_NE(shape, nullptr);
            // Each pair of holes is tested once. If two outlines overlapped, a drop in the shared
            // area could meet the wrong hole.
            for (int j = i + 1; j < pieces(); ++j)
                EXPECT_FALSE(engine::Physics2D::overlaps(
                    *shape, *hole(j).getComponent<engine::PolygonCollider2D>()))
                    << j;
        }
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(PegPuzzle, APieceDroppedOnItsHoleHopsInAndTheNextWaitingPieceTakesItsSlot) {
    openBoard(1);
    // Board 1 has five pieces, so piece 4 is the one that waits. Its full tray scale is noted here
    // to compare with while it grows.
    float s4 = manager().BtmSprtScaleX[4];
    Vec2 target = holeAt(0);
    int sparkles = played("common/sparkle");

    // Held, the piece follows the finger, lifted towards the viewer.
    game.press(at(0));
    EXPECT_TRUE(peg(0).isDragging);
    game.moveTo({0.5f, -1});
    EXPECT_TRUE(near(at(0), {0.5f, -1}, 1e-3f));
    // The lift is added to the depth the piece had when it was picked up, while x and y follow the
    // finger.
    EXPECT_FLOAT_EQ(piece(0).transform().position().z,
                    peg(0).initialPosition.z + peg(0).dragDistance);
    game.moveTo(target);
    game.release();
    double dropped = game.now();

    EXPECT_FALSE(peg(0).isDragging);
    EXPECT_EQ(piece(0).tag, "pegPuzzlePartDone");
    // The piece counts as placed on the release itself, before its hop has been seen to end.
    EXPECT_EQ(manager().countDone, 1);
    // Two places are recorded: the slot the piece left, which the next piece takes, and the hole,
    // where the sparkle appears.
    EXPECT_TRUE(near(manager().PosDoneObj.xy(), kSlots[0]));
    EXPECT_TRUE(near(manager().PrtclPosOfEvent.xy(), target));
    EXPECT_EQ(effectsNamed("EventParticle"), 1);
    EXPECT_EQ(played("common/sparkle"), sparkles + 1);
    // The first waiting piece is in the freed slot at once and grows there.
    EXPECT_TRUE(near(at(4), kSlots[0]));
    EXPECT_TRUE(near(manager().PosBottom[4].xy(), kSlots[0]));
    // The growth has already begun on the release frame, so the scale lies strictly between zero
    // and the full tray size.
    EXPECT_GT(scaleOf(4), 0);
    EXPECT_LT(scaleOf(4), s4);
    game.frame();
    // The colliders of both the piece and its hole are gone a frame later, so the piece can't be
    // picked up again and the hole can't be matched twice.
    EXPECT_EQ(piece(0).getComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_EQ(hole(0).getComponent<engine::PolygonCollider2D>(), nullptr);

    // The hop: up over the way and down into the hole in 0.3 s.
    advanceTo(dropped + 0.15);
    // Half way along a straight slide the piece would be at the mean of the two heights. The
    // bound, one below the higher end, lies above that mean when the heights differ by more than
    // 2, so it tells a hop from a slide.
    EXPECT_GT(at(0).y, std::max(kSlots[0].y, target.y) - 1);
    advanceTo(dropped + 0.2 - kFrame);
    EXPECT_FLOAT_EQ(scaleOf(4), s4);
    // The release frame is already part of the 0.3 s, so the hop ends at dropped + 0.3 - kFrame.
    // This stops one frame before that, with the hole still dark and the piece still visible.
    advanceTo(dropped + 0.3 - 2 * kFrame);
    EXPECT_FALSE(holeFilled(0));
    EXPECT_GT(scaleOf(0), 0);
    game.frame();
    // On the last frame the piece reaches the hole and shrinks to nothing while the hole turns
    // white, so the picture passes from one to the other.
    EXPECT_TRUE(near(at(0), target));
    EXPECT_EQ(piece(0).transform().localScale, Vec3(0, 0, 0));
    EXPECT_TRUE(holeFilled(0));
    EXPECT_FALSE(peg(0).spriteRendererCollide);

    // The piece that came in plays like any other and goes back to the slot it took.
    game.advance(0.5);
    // A miss sends the piece back to where it was picked up, here slot 0, and not to a slot worked
    // out from its index 4.
    drag(4, kOpenWater);
    game.advance(0.2);
    EXPECT_TRUE(near(at(4), kSlots[0]));
    place(4);
    game.advance(0.5);
    EXPECT_EQ(manager().countDone, 2);
    EXPECT_TRUE(holeFilled(4));
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(PegPuzzle, DropsThatMissGoBackToTheTrayWithTouchClosedOnTheWay) {
    openBoard(1);
    // Makes sure that nothing can be hit at the chosen spot. With a collider there, the open board
    // case below would not test a drop on nothing.
    ASSERT_EQ(game.engine().physics().overlapPoint(kOpenWater), nullptr);
    struct Case {
        const char* what;
        int piece;
        Vec2 offset;   // from the spot aimed at:
        int onHoleOf;  // the hole of this piece, or the open water for -1
        bool placed;
    };
    // The cases run on one board without a reload. The first puts piece 0 in place, and the others
    // use pieces 1 to 3, which each start in their own slot.
    const Case cases[] = {
        {"on its hole, a little off", 0, {0.9f, 0}, 0, true},
        {"on its hole, too far off", 1, {0, 1.2f}, 1, false},
        {"on the hole of another shape", 2, {0, 0}, 3, false},
        {"on the open board", 3, {0, 0}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int done = manager().countDone;
        // Read before the drag, since this is the spot the piece must come back to.
        Vec2 home = at(c.piece);
        Vec2 to = (c.onHoleOf >= 0 ? holeAt(c.onHoleOf) : kOpenWater) + c.offset;
        double dropped = drag(c.piece, to);
        EXPECT_EQ(manager().countDone, done + (c.placed ? 1 : 0));
        if (c.placed) {
            game.advance(0.5);
            EXPECT_TRUE(holeFilled(c.piece));
            continue;
        }
        // Touch is closed from the release until the piece is home, so nothing else can be picked
        // up while it travels.
        EXPECT_FALSE(touchOpen());
        EXPECT_FALSE(peg(c.piece).matched);
        EXPECT_FALSE(peg(c.piece).spriteRendererCollide);
        // A press meanwhile lifts nothing, and the buttons do not answer.
        game.press(at(3 - c.piece));
        // For pieces 1, 2 and 3 this gives 2, 1 and 0, so it is always another piece than the one
        // on its way.
        EXPECT_FALSE(peg(3 - c.piece).isDragging);
        game.release();
        game.press(kHint);
        EXPECT_FALSE(manager().isInvoking("ShowHints"));
        game.release();
        // The way back takes 0.1 s, counted from the start of the release frame. One frame before
        // its end the piece is not yet home and touch is still closed; the next frame settles
        // both.
        advanceTo(dropped + 0.1 - 2 * kFrame);
        EXPECT_FALSE(near(at(c.piece), home, 1e-3f));
        EXPECT_FALSE(touchOpen());
        game.frame();
        EXPECT_TRUE(near(at(c.piece), home));
        // The lift towards the viewer is undone as well, not just the place in the tray.
        EXPECT_EQ(piece(c.piece).transform().position().z, 0);
        EXPECT_TRUE(touchOpen());
        if (c.onHoleOf >= 0) {
            // A hole that refused a drop keeps its collider and stays dark, so its own piece can
            // still go in.
            EXPECT_NE(hole(c.onHoleOf).getComponent<engine::PolygonCollider2D>(), nullptr);
            EXPECT_FALSE(holeFilled(c.onHoleOf));
        }
        EXPECT_EQ(piece(c.piece).tag, "Untagged");
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(PegPuzzle, ATraySlotFreedWhenNoPieceWaitsStaysEmpty) {
    openBoard(1);
    place(0);  // piece 4, the last one waiting, comes in
    game.advance(0.5);
    place(1);
    game.advance(0.5);
    // Nor does any spare tray object of the screen come in.
    for (int i = 0; i < static_cast<int>(manager().bottomObjs.size()); ++i) {
        if (piece(i).tag == "pegPuzzlePartDone") continue;
        // The wide tolerance of 0.5 also catches an object that came in close to the freed slot
        // without lining up with it.
        EXPECT_FALSE(near(at(i), kSlots[1], 0.5f)) << i;
    }
    EXPECT_TRUE(near(at(4), kSlots[0]));
    EXPECT_EQ(manager().countDone, 2);
}

TEST_F(PegPuzzle, TheHintSlidesFromTheLowestTrayPieceToItsHole) {
    openBoard(1);
    // Pieces placed before the hint, and the piece it must then point at.
    struct Case {
        std::vector<int> placed;
        int expected;
    };
    // The placements add up, as the board isn't reloaded between cases. After pieces 0, 2, 1 and 3
    // are in, only piece 4 is left, lying in the slot that piece 0 freed.
    const Case cases[] = {{{}, 0}, {{0}, 1}, {{2}, 1}, {{1, 3}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        for (int i : c.placed) {
            place(i);
            game.advance(0.4);
        }
        // The hand moves between the centres of the two outlines' bounds, which need not be the
        // objects' own positions, so both are read from the colliders before the tap.
        engine::Rect from = piece(c.expected).getComponent<engine::PolygonCollider2D>()->bounds();
        engine::Rect to = hole(c.expected).getComponent<engine::PolygonCollider2D>()->bounds();
        game.tap(kHint);
        double tapped = game.now() - kFrame;
        EXPECT_TRUE(manager().isInvoking("ShowHints"));
        EXPECT_EQ(manager().selectPieces.get(), game.find("PuzzleManager/hint"));
        // The button dips to 0.8 in the first 0.1 s and is back at full size at 0.2 s. The hand
        // sets out after that, at 0.3 s.
        advanceTo(tapped + 0.1 - kFrame);
        EXPECT_NEAR(game.find("PuzzleManager/hint")->transform().localScale.x, 0.8f, 1e-4f);
        advanceTo(tapped + 0.2 - kFrame);
        EXPECT_NEAR(game.find("PuzzleManager/hint")->transform().localScale.x, 1, 1e-4f);
        advanceTo(tapped + 0.3 - kFrame);
        EXPECT_TRUE(near(hand().transform().position().xy(), kHandParking));
        game.frame();
        EXPECT_EQ(manager().whichBottomNo, c.expected);
        float way = (to.center() - from.center()).length();
        // The slide has just begun, so the hand may already have left the start, but by less than
        // a twentieth of the way.
        EXPECT_LT((hand().transform().position().xy() - from.center()).length(), 0.05f * way);
        // One slide a second, over and over.
        advanceTo(tapped + 1.3 - 2 * kFrame);
        // The slide starts at 0.3 s and lasts a second. One frame before 1.3 s the hand is at the
        // hole, and on the next it is back at the piece.
        EXPECT_TRUE(near(hand().transform().position().xy(), to.center(), 0.01f));
        game.frame();
        EXPECT_TRUE(near(hand().transform().position().xy(), from.center(), 1e-3f));

        // Picking a piece up puts the hand away, and it stays away.
        game.press(at(c.expected));
        game.release();
        // Longer than one full slide, so a repeat that had not been cancelled would move the hand
        // out of its parking place.
        game.advance(1.5);
        EXPECT_TRUE(near(hand().transform().position().xy(), kHandParking));
        game.advance(0.2);
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(PegPuzzle, AHintAskedForJustBeforeTheLastPieceGoesInShowsNothing) {
    openBoard(0);
    for (int i = 0; i < 3; ++i) {
        place(i);
        game.advance(0.4);
    }
    // The hint starts 0.3 s after the tap, and the last piece is dropped within that time. When
    // the call comes, the tray has nothing left to point at.
    game.tap(kHint);
    place(3);
    game.advance(0.5);
    EXPECT_TRUE(near(hand().transform().position().xy(), kHandParking));
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(PegPuzzle, AFullBoardIsCelebratedAndTwoSecondsLaterTheNextBoardComes) {
    struct Case {
        int board, next;
    };
    // One ordinary step and the wrap: after board 9, the tenth, the count goes back to 0.
    for (Case c : {Case{3, 4}, Case{9, 0}}) {
        SCOPED_TRACE(c.board);
        openBoard(c.board);
        double last = fillBoard();
        advanceTo(last);
        EXPECT_EQ(effectsNamed("FullScreenParticle"), 1);
        EXPECT_TRUE(
            near(game.find("FullScreenParticle")->transform().position().xy(), {-0.48f, 0.27f}));
        auto* hintButton = game.find("PuzzleManager/hint");
        // The button is dimmed to half and its collider switched off, so it neither looks nor acts
        // ready while the full board is celebrated.
        EXPECT_EQ(hintButton->getComponent<engine::SpriteRenderer>()->materialColor,
                  (engine::Color{1, 1, 1, 0.5f}));
        EXPECT_FALSE(hintButton->getComponent<engine::BoxCollider2D>()->enabled());
        // The shared number moves on when the board is full, ahead of the reload, because the new
        // screen reads it as it loads.
        EXPECT_EQ(shell::DataManager::instance->whichPegPuzzle, c.next);

        // The hint button is dead meanwhile.
        game.advance(0.5);
        game.tap(kHint);
        EXPECT_FALSE(manager().isInvoking("ShowHints"));

        int loads = screenLoads();
        // A Ref turns false once its object is destroyed, so it can be tested after the reload,
        // where a plain pointer would dangle.
        engine::Ref<pegPuzzleScript> before = &manager();
        advanceTo(last + 2 - kFrame);
        EXPECT_EQ(screenLoads(), loads);
        game.frame();
        EXPECT_EQ(screenLoads(), loads + 1);
        // The load is logged on the frame before; the old manager is gone and the new one in place
        // after this one.
        game.frame();
        EXPECT_FALSE(before) << "the old screen is gone";
        EXPECT_EQ(manager().whichImg, c.next);
        EXPECT_EQ(manager().countDone, 0);
        EXPECT_EQ(manager().cloned->name, "Board" + std::to_string(c.next));
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(PegPuzzle, TheChangeButtonSkipsToTheNextBoardOnce) {
    struct Case {
        int board, next;
    };
    for (Case c : {Case{0, 1}, Case{6, 7}, Case{9, 0}}) {
        SCOPED_TRACE(c.board);
        openBoard(c.board);
        // Sounds and loads add up over the three cases, so each case compares with its own
        // starting counts.
        int taps = played("common/tap");
        int loads = screenLoads();
        game.tap(kChange);
        double tapped = game.now() - kFrame;
        EXPECT_EQ(played("common/tap"), taps + 1);
        EXPECT_EQ(manager().selectPieces.get(), game.find("PuzzleManager/img-change"));
        // The next number is stored on the tap and the reload follows later, so a second tap in
        // between could skip a board if the button still answered.
        EXPECT_EQ(shell::DataManager::instance->whichPegPuzzle, c.next);
        // Pressed again before the reload: the button is spent.
        game.tap(kChange);
        EXPECT_EQ(shell::DataManager::instance->whichPegPuzzle, c.next);
        EXPECT_EQ(played("common/tap"), taps + 1);

        // The reload comes 0.3 s after the first tap. The second tap uses up part of that time but
        // must not put it off.
        advanceTo(tapped + 0.3 - kFrame);
        EXPECT_EQ(screenLoads(), loads);
        game.frame();
        EXPECT_EQ(screenLoads(), loads + 1);
        // One more frame lets the new screen replace the old, after which manager() finds the new
        // board.
        game.frame();
        EXPECT_EQ(manager().whichImg, c.next);
        EXPECT_EQ(manager().cloned->name, "Board" + std::to_string(c.next));
    }
    EXPECT_EQ(game.errorCount(), 0u);
}
