// The jigsaw played as a child plays it: the deal, pieces dragged from the tray onto the board,
// drops that snap and drops that fly back, the finished picture and the next one, the buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "activities/puzzles/jigsaw/jigsaw.h"
#include "platform/engine/ui.h"
#include "shell/data_manager.h"
#include "shell/hints.h"
#include "testkit/testkit.h"

using activities::JigSawManager;
using activities::JigsawPartsCS;
using activities::JigSawPuzzleSize;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kDeal = 2.5;

// The tray's wells and the board's buttons as the screen lays them out.
const std::vector<Vec2> kTray = {
    {-2.625f, -4.4f}, {-0.875f, -4.4f}, {0.875f, -4.4f}, {2.625f, -4.4f}};
constexpr Vec2 kRestartButton{540, 135};
constexpr Vec2 kHintButton{360, 135};
constexpr Vec2 kSizeButton{720, 135};
// The size panel's choices, in the order of the size templates.
const std::vector<Vec2> kSizeChoices = {{365, 825}, {715, 825}, {365, 1175}, {715, 1175}};
const std::vector<int> kPieces = {4, 6, 9, 12};
constexpr Vec2 kCloseButton{890, 600};

bool near(Vec2 a, Vec2 b, float eps = 1e-4f) {
    return (a - b).length() < eps;
}

bool overlap(const engine::Collider2D& a, const engine::Collider2D& b) {
    engine::Rect p = a.bounds(), q = b.bounds();
    return p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
}

class Jigsaw : public ::testing::Test {
public:
    testkit::Game game;
    double start = 0;

    void SetUp() override {
        game.loadScreen("JigsawPuzzle");
        start = game.now();
        ASSERT_NE(JigSawManager::Instance, nullptr);
    }

    JigSawManager& manager() { return *JigSawManager::Instance; }
    JigSawPuzzleSize& puzzle() {
        return *manager().SelectedJigsawSizePregab->getComponent<JigSawPuzzleSize>();
    }
    int pieces() { return static_cast<int>(puzzle().JigsawParts.size()); }
    /// Piece k (from 1) and its slot.
    GameObject& piece(int k) { return *puzzle().JigsawParts[static_cast<size_t>(k - 1)]; }
    GameObject& slot(int k) { return *puzzle().JigsawHintParts[static_cast<size_t>(k - 1)]; }
    JigsawPartsCS& part(GameObject& o) { return *o.getComponent<JigsawPartsCS>(); }
    Vec2 at(GameObject& o) { return o.transform().position().xy(); }
    Vec2 scale(GameObject& o) { return o.transform().localScale.xy(); }
    int groupOrder(GameObject& o) { return o.getComponent<engine::SortingGroup>()->sortingOrder; }
    bool polygonOn(GameObject& o) { return o.getComponent<engine::PolygonCollider2D>()->enabled(); }
    bool boxOn(GameObject& o) { return o.getComponent<engine::BoxCollider2D>()->enabled(); }
    Vec2 traySize(GameObject& o) {
        float h = o.getComponent<engine::SpriteRenderer>()->sprite->size().y;
        return {1.35f / h, 1.35f / h};
    }
    Vec2 cell() {
        return {6.48f / (pieces() == 4 || pieces() == 6 ? 2 : 3), 7.2f / (pieces() == 4    ? 2
                                                                          : pieces() == 12 ? 4
                                                                                           : 3)};
    }
    bool gateOpen() { return shell::DataManager::instance->TouchedEnabled; }
    GameObject* hand() { return shell::HintHelperCS::instance->HandHint.get(); }
    float pictureAlpha() { return manager().backPuzzleImage->color.a; }

    /// The piece waiting in tray well i, or null.
    GameObject* inTray(int i) {
        for (auto& ref : puzzle().JigsawParts) {
            GameObject& p = *ref;
            if (!part(p).isTouchDisabled && scale(p).x > 0 &&
                near(at(p), kTray[static_cast<size_t>(i)]))
                return &p;
        }
        return nullptr;
    }
    int trayCount() {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += inTray(i) != nullptr;
        return n;
    }

    /// Runs up to the frame at game time t (the clock's sums of 1/60 s are not exact).
    void advanceTo(double t) { game.advance(t - game.now() - kFrame / 2); }
    /// Picks the piece up where it lies, holds it a moment, drags it to `to` and lets go;
    /// returns the time of the frame of the release.
    double drag(GameObject& p, Vec2 to) {
        game.press(at(p));
        game.advance(0.2);
        Vec2 from = at(p);
        game.moveTo(from + (to - from) * 0.5f);
        game.moveTo(to);
        game.release();
        return game.now();
    }
    /// Drops the piece in tray well i onto its own slot; returns the time of the release.
    double placeFromTray(int i) {
        GameObject* p = inTray(i);
        EXPECT_NE(p, nullptr) << "well " << i;
        if (!p) return game.now();
        return drag(*p, at(slot(part(*p).LocalTag)));
    }
    /// Places every piece, each from the first well that holds one; returns the last release.
    double solve() {
        double last = game.now();
        for (int guard = 0; guard < 20 && trayCount() > 0; ++guard)
            for (int i = 0; i < 4; ++i)
                if (inTray(i)) {
                    last = placeFromTray(i);
                    break;
                }
        return last;
    }
    /// Chooses a size in the panel as a child does; returns the time the new deal began.
    double chooseSize(int index) {
        game.tapScreen(kSizeButton);
        game.tapScreen(kSizeChoices[static_cast<size_t>(index)]);
        return game.now();
    }
    int count(const std::string& text) {
        int n = 0;
        for (const auto& l : game.log()) n += l.text == text;
        return n;
    }
};

}  // namespace

TEST_F(Jigsaw, TheDealShowsThePictureAssembledThenFillsTheTrayOneByOneAndParksTheRest) {
    for (int size : {0, 3}) {
        SCOPED_TRACE(kPieces[static_cast<size_t>(size)]);
        double dealt = start;
        if (size) {
            advanceTo(start + kDeal + kFrame);
            dealt = chooseSize(size);
        }
        ASSERT_EQ(pieces(), kPieces[static_cast<size_t>(size)]);
        ASSERT_EQ(puzzle().JigsawHintParts.size(), static_cast<size_t>(pieces()));
        ASSERT_EQ(puzzle().JigsawPartsList.size(), static_cast<size_t>(pieces()));
        EXPECT_EQ(puzzle().JigsawCount, 4);
        EXPECT_NEAR(at(*manager().SelectedJigsawSizePregab).y, 1, 1e-6);

        // Assembled: every piece on its own slot, showing its cut of the first picture.
        for (int k = 1; k <= pieces(); ++k) {
            EXPECT_EQ(part(piece(k)).LocalTag, k);
            EXPECT_EQ(part(slot(k)).LocalTag, k);
            EXPECT_TRUE(
                near(puzzle().LocalPositionAtPuzzle[static_cast<size_t>(k - 1)], at(slot(k))));
            EXPECT_EQ(part(piece(k)).sR->sprite->name,
                      "jigsaw/cut_fish_" + std::to_string(pieces()) + "_" + std::to_string(k));
            EXPECT_FALSE(part(piece(k)).sR->sprite->placeholder);
        }
        EXPECT_EQ(manager().backPuzzleImage->sprite->name, "jigsaw/pic_fish");
        EXPECT_EQ(pictureAlpha(), 0);

        // The first four of the shuffled queue fly to the wells, one every half second.
        std::vector<GameObject*> queue;
        for (auto& ref : puzzle().JigsawPartsList) queue.push_back(ref.get());
        // Just before each half second: the ones before have arrived, the rest not yet left.
        for (int i = 1; i <= 4; ++i) {
            advanceTo(dealt + 0.5 * i - kFrame);
            for (int j = 0; j < 4; ++j) {
                GameObject& p = *queue[static_cast<size_t>(j)];
                Vec2 solved =
                    puzzle().LocalPositionAtPuzzle[static_cast<size_t>(part(p).LocalTag - 1)];
                if (j < i) {
                    EXPECT_TRUE(near(at(p), kTray[static_cast<size_t>(j)])) << i << j;
                    EXPECT_TRUE(near(scale(p), traySize(p))) << i << j;
                    EXPECT_EQ(p.transform().localScale.z, 0);
                } else {
                    EXPECT_EQ(j == 0 || near(at(p), solved), true) << i << j;
                }
            }
        }
        // The rest shrink away to the parking point together.
        advanceTo(dealt + kDeal - kFrame);
        for (size_t i = 4; i < queue.size(); ++i) {
            EXPECT_TRUE(near(at(*queue[i]), {0, -4.4f})) << i;
            EXPECT_TRUE(near(scale(*queue[i]), {0, 0})) << i;
        }
        for (int k = 1; k <= pieces(); ++k) {
            EXPECT_FALSE(polygonOn(piece(k)));
            EXPECT_FALSE(boxOn(slot(k)));
        }
        game.frame();
        for (int k = 1; k <= pieces(); ++k) {
            EXPECT_TRUE(polygonOn(piece(k)));
            EXPECT_FALSE(boxOn(piece(k)));
            EXPECT_TRUE(boxOn(slot(k)));
        }
        EXPECT_TRUE(gateOpen());
        ASSERT_EQ(puzzle().JigsawPartsList.size(), queue.size() - 4);
        for (size_t i = 4; i < queue.size(); ++i)
            EXPECT_EQ(puzzle().JigsawPartsList[i - 4].get(), queue[i]);
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Jigsaw, TheFirstDealEndsWithAHandFromTheFirstPieceOfTheTemplateToItsPlace) {
    advanceTo(start + kDeal - kFrame);
    EXPECT_EQ(hand(), nullptr);
    game.frame();
    ASSERT_NE(hand(), nullptr);
    EXPECT_FALSE(manager().isHintShow);
    // Piece 1 is the template's first, wherever the shuffle dealt it: a well or the parking point.
    // The hand slides from there to the piece's place in a second, over and over.
    Vec2 from = at(piece(1)), to = at(slot(1));
    // (the default easing starts at twice the mean speed: one frame is 1/30 of the way)
    float step = (to - from).length() / 20;
    EXPECT_TRUE(near(at(*hand()), from, step));
    game.advance(1 - 2 * kFrame);
    EXPECT_TRUE(near(at(*hand()), to, step));

    // The first piece placed sends it away.
    placeFromTray(2);
    EXPECT_EQ(puzzle().setJigsawPartsList.size(), 1u);
    EXPECT_EQ(hand(), nullptr);

    // A new puzzle shows no hand.
    game.tapScreen(kRestartButton);
    EXPECT_EQ(hand(), nullptr);
    game.advance(kDeal + kFrame);
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(game.objectsNamed("HandHint"), 0);
}

TEST_F(Jigsaw, APiecePickedUpGrowsToFullSizeRisesAndFollowsTheFinger) {
    advanceTo(start + kDeal + kFrame);
    GameObject& p = *inTray(1);
    Vec2 tray = traySize(p);
    game.press(at(p));
    double pressed = game.now();
    EXPECT_TRUE(part(p).isTouched);
    EXPECT_TRUE(near(part(p).currentSize, tray));
    EXPECT_TRUE(near(part(p).currentPosition, kTray[1]));
    EXPECT_EQ(groupOrder(p), 10);
    EXPECT_FALSE(polygonOn(p));
    EXPECT_TRUE(boxOn(p));
    advanceTo(pressed + 0.1);
    EXPECT_TRUE(near(scale(p), {1, 1}));

    for (Vec2 to : {Vec2{0, -1}, Vec2{-2.5f, 3.3f}, Vec2{3, 0.5f}}) {
        game.moveTo(to);
        EXPECT_TRUE(near(at(p), to, 1e-3f));
        EXPECT_EQ(p.transform().position().z, 0);
    }
}

TEST_F(Jigsaw, ADropAnywhereButOnItsOwnSlotFliesBackToItsWellAtItsTraySize) {
    advanceTo(start + kDeal + kFrame);
    struct Case {
        const char* where;
        int well;
        Vec2 (*to)(Jigsaw&, GameObject&);
    };
    const Case cases[] = {
        {"on a slot of another number", 0,
         [](Jigsaw& t, GameObject& p) {
             return t.at(t.slot(t.part(p).LocalTag % t.pieces() + 1));
         }},
        {"on another piece in the tray", 1, [](Jigsaw&, GameObject&) { return kTray[3]; }},
        {"in the water beside the board", 2,
         [](Jigsaw&, GameObject&) {
             return Vec2{-3.3f, -3.1f};
         }},
        {"over a button", 3,
         [](Jigsaw& t, GameObject&) {
             engine::Camera* cam = engine::Camera::main(t.game.world());
             return cam->screenToWorld({kRestartButton.x, 1920 - kRestartButton.y}, {1080, 1920})
                 .xy();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        GameObject& p = *inTray(c.well);
        Vec2 tray = traySize(p);
        int ups = count("Mouse Up"), putbacks = game.soundsPlayedStartingWith("common/putback");
        double released = drag(p, c.to(*this, p));
        EXPECT_EQ(count("Mouse Up"), ups + 1);
        EXPECT_EQ(game.soundsPlayedStartingWith("common/putback"), putbacks + 1);
        EXPECT_FALSE(part(p).isTouched);
        EXPECT_TRUE(part(p).isTouchDisabled);

        // On its way back it takes no press.
        game.press(at(p));
        EXPECT_FALSE(part(p).isTouched);
        game.release();

        advanceTo(released + 0.5);
        EXPECT_TRUE(near(at(p), kTray[static_cast<size_t>(c.well)]));
        EXPECT_TRUE(near(scale(p), tray));
        EXPECT_FALSE(part(p).isTouchDisabled);
        EXPECT_TRUE(polygonOn(p));
        EXPECT_FALSE(boxOn(p));
        EXPECT_EQ(groupOrder(p), 5);
        EXPECT_EQ(inTray(c.well), &p);
    }
    EXPECT_TRUE(puzzle().setJigsawPartsList.empty());
}

TEST_F(Jigsaw, APieceDroppedPartlyOnItsSlotSnapsThereAndTheQueueRefillsItsWellAtOnce) {
    advanceTo(start + kDeal + kFrame);
    double dealt = chooseSize(3);
    advanceTo(dealt + kDeal + kFrame);

    GameObject& p = *inTray(2);
    const int k = part(p).LocalTag;
    GameObject* next = puzzle().JigsawPartsList.front().get();
    Vec2 place = at(slot(k));
    Vec2 dropped = place + Vec2{0.4f * cell().x, -0.4f * cell().y};
    int sparkles = game.soundsPlayedStartingWith("common/sparkle");
    double released = drag(p, dropped);

    EXPECT_TRUE(game.logged("collision"));
    EXPECT_EQ(count("Touched correct " + std::to_string(k)), 1);
    EXPECT_EQ(count("JigsawParts : 12  setJigsawPartsList : 1"), 1);
    EXPECT_EQ(count("Mouse Up"), 0);
    EXPECT_EQ(game.objectsNamed("EventParticle"), 1);
    EXPECT_EQ(game.soundsPlayedStartingWith("common/sparkle"), sparkles + 1);
    EXPECT_TRUE(part(p).isTouchDisabled);
    EXPECT_FALSE(polygonOn(p));
    EXPECT_FALSE(boxOn(p));
    EXPECT_FALSE(boxOn(slot(k)));
    ASSERT_EQ(puzzle().setJigsawPartsList.size(), 1u);
    EXPECT_EQ(puzzle().setJigsawPartsList[0].get(), &p);

    // The well is filled at once by the next waiting piece, at its tray size.
    EXPECT_EQ(inTray(2), next);
    EXPECT_TRUE(near(scale(*next), traySize(*next)));
    EXPECT_EQ(puzzle().JigsawCount, 5);
    EXPECT_EQ(puzzle().JigsawPartsList.size(), 12u - 5);

    advanceTo(released + 0.45);
    EXPECT_EQ(groupOrder(p), 10);
    advanceTo(released + 0.5);
    EXPECT_TRUE(near(at(p), place));
    EXPECT_TRUE(near(scale(p), {1, 1}));
    EXPECT_EQ(groupOrder(p), 5);

    // Placed for good.
    game.press(at(p));
    game.release();
    EXPECT_EQ(groupOrder(p), 5);
    EXPECT_TRUE(near(at(p), place));
}

TEST_F(Jigsaw, TheLastFourPlacementsLeaveTheirWellsEmptyAndTheLastOneFinishesThePicture) {
    advanceTo(start + kDeal + kFrame);
    double dealt = chooseSize(1);
    advanceTo(dealt + kDeal + kFrame);
    std::vector<int> trays;
    for (int placed = 1; placed <= 6; ++placed) {
        placeFromTray([&] {
            for (int i = 0; i < 4; ++i)
                if (inTray(i)) return i;
            return 0;
        }());
        trays.push_back(trayCount());
        EXPECT_EQ(count("JigsawParts : 6  setJigsawPartsList : " + std::to_string(placed)), 1);
    }
    EXPECT_EQ(trays, (std::vector<int>{4, 4, 3, 2, 1, 0}));
    EXPECT_EQ(puzzle().JigsawCount, 6);
    EXPECT_EQ(count("next Level Jigsaw"), 1);
    EXPECT_FALSE(gateOpen());
}

TEST_F(Jigsaw, AFinishedPictureFadesInIsCelebratedAndTheNextFollowsFourSecondsLater) {
    advanceTo(start + kDeal + kFrame);
    // Four pieces: all dealt to the tray, none ever refilled.
    EXPECT_TRUE(puzzle().JigsawPartsList.empty());
    int sparkles = game.soundsPlayedStartingWith("common/sparkle");
    double done = solve();
    EXPECT_EQ(puzzle().JigsawCount, 4);
    EXPECT_EQ(count("next Level Jigsaw"), 1);
    EXPECT_FALSE(gateOpen());
    EXPECT_EQ(game.objectsNamed("FullScreenParticle"), 1);
    // Four bursts of the snaps, one of the celebration.
    EXPECT_EQ(game.soundsPlayedStartingWith("common/sparkle"), sparkles + 5);
    EXPECT_TRUE(manager().isInvoking("ChangeImage"));

    advanceTo(done + 0.5);
    EXPECT_NEAR(pictureAlpha(), 0.75, 0.02);
    advanceTo(done + 1);
    EXPECT_EQ(pictureAlpha(), 1);

    // The buttons wait for the next deal.
    GameObject* copy = manager().SelectedJigsawSizePregab.get();
    game.tapScreen(kRestartButton);
    game.tapScreen(kSizeButton);
    game.tapScreen(kHintButton);
    EXPECT_EQ(manager().SelectedJigsawSizePregab.get(), copy);
    EXPECT_FALSE(manager().JigsawSizeSelectCanvas->activeSelf());
    EXPECT_EQ(pictureAlpha(), 1);

    advanceTo(done + 4 - kFrame);
    EXPECT_EQ(manager().selectedPuzzle, 0);
    game.frame();
    EXPECT_EQ(manager().selectedPuzzle, 1);
    EXPECT_NE(manager().SelectedJigsawSizePregab.get(), copy);
    EXPECT_EQ(pieces(), 4);
    EXPECT_EQ(manager().backPuzzleImage->sprite->name, "jigsaw/pic_crab");
    EXPECT_EQ(pictureAlpha(), 0);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(part(piece(k)).sR->sprite->name, "jigsaw/cut_crab_4_" + std::to_string(k));

    double next = game.now();
    advanceTo(next + kDeal - kFrame);
    EXPECT_FALSE(gateOpen());
    game.frame();
    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Jigsaw, ThePicturesFollowTheirListAndTheLastIsFollowedByTheFirst) {
    const std::vector<std::string> names = {"fish",  "crab",     "turtle", "octopus",
                                            "whale", "seahorse", "fish"};
    ASSERT_EQ(manager().JigsawImageList.size(), 6u);
    double dealt = start;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(manager().backPuzzleImage->sprite->name, "jigsaw/pic_" + name);
        EXPECT_EQ(part(piece(1)).sR->sprite->name, "jigsaw/cut_" + name + "_4_1");
        advanceTo(dealt + kDeal + kFrame);
        advanceTo(solve() + 4);
        dealt = game.now();
    }
    EXPECT_EQ(manager().selectedPuzzle, 1);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Jigsaw, TheChosenSizeStaysForTheNextPicturesAndRestartDealsTheSamePictureAgain) {
    advanceTo(start + kDeal + kFrame);
    // Under the open panel the pieces take no press, and a tap on the shade closes it.
    game.tapScreen(kSizeButton);
    EXPECT_TRUE(manager().JigsawSizeSelectCanvas->activeSelf());
    game.press(kTray[0]);
    EXPECT_FALSE(part(*inTray(0)).isTouched);
    game.release();
    EXPECT_FALSE(manager().JigsawSizeSelectCanvas->activeSelf());
    EXPECT_EQ(pieces(), 4);

    game.tapScreen(kSizeButton);
    game.tapScreen(kSizeChoices[2]);
    EXPECT_FALSE(manager().JigsawSizeSelectCanvas->activeSelf());
    EXPECT_EQ(manager().CurrentPartsCount, 2);
    EXPECT_EQ(pieces(), 9);
    EXPECT_EQ(manager().SelectedJigsawSizePregab->name, "JigsawSize9");

    double dealt = game.now();
    advanceTo(dealt + kDeal + kFrame);
    placeFromTray(0);
    GameObject* copy = manager().SelectedJigsawSizePregab.get();
    game.tapScreen(kRestartButton);
    EXPECT_NE(manager().SelectedJigsawSizePregab.get(), copy);
    EXPECT_EQ(manager().selectedPuzzle, 0);
    EXPECT_TRUE(puzzle().setJigsawPartsList.empty());
    // Assembled again, but for the first of the new deal, which has just set off.
    for (int k = 1; k <= 9; ++k) {
        if (&piece(k) != puzzle().JigsawPartsList.front().get()) {
            EXPECT_TRUE(near(at(piece(k)), at(slot(k)))) << k;
        }
    }
    game.frame();
    EXPECT_EQ(game.objectsNamed("JigsawSize9"), 1);

    advanceTo(game.now() + kDeal + kFrame);
    advanceTo(solve() + 4);
    EXPECT_EQ(manager().selectedPuzzle, 1);
    EXPECT_EQ(pieces(), 9);

    // The close button shuts the panel and changes nothing.
    game.tapScreen(kSizeButton);
    game.tapScreen(kCloseButton);
    EXPECT_FALSE(manager().JigsawSizeSelectCanvas->activeSelf());
    EXPECT_EQ(pieces(), 9);
}

TEST_F(Jigsaw, ThePictureHintShowsTheWholePictureForTwoSecondsAndHoldsEverythingMeanwhile) {
    advanceTo(start + kDeal + kFrame);
    game.tapScreen(kHintButton);
    double shown = game.now();
    EXPECT_EQ(pictureAlpha(), 1);
    EXPECT_FALSE(gateOpen());

    GameObject* copy = manager().SelectedJigsawSizePregab.get();
    game.press(kTray[0]);
    EXPECT_FALSE(part(*inTray(0)).isTouched);
    game.release();
    for (Vec2 b : {kRestartButton, kSizeButton, kHintButton}) game.tapScreen(b);
    EXPECT_EQ(manager().SelectedJigsawSizePregab.get(), copy);
    EXPECT_FALSE(manager().JigsawSizeSelectCanvas->activeSelf());

    advanceTo(shown + 2 - kFrame);
    EXPECT_EQ(pictureAlpha(), 1);
    game.frame();
    EXPECT_EQ(pictureAlpha(), 0);
    EXPECT_TRUE(gateOpen());
    game.press(kTray[0]);
    EXPECT_TRUE(part(*inTray(0)).isTouched);
}

TEST_F(Jigsaw, APieceFlyingBackOverItsOwnSlotIsNotPlacedByAnotherTap) {
    advanceTo(start + kDeal + kFrame);
    // A bottom-row piece dropped beyond its slot, on the far side from its well: on the way back
    // it crosses its own slot.
    GameObject* p = nullptr;
    for (int i = 0; i < 4 && !p; ++i)
        if (GameObject* q = inTray(i); q && part(*q).LocalTag > 2) p = q;
    ASSERT_NE(p, nullptr);
    const int k = part(*p).LocalTag;
    Vec2 well = at(*p), own = at(slot(k));
    Vec2 away = own + (own - well) * (0.9f * cell().y / (own - well).length());
    double released = drag(*p, away);
    ASSERT_EQ(count("Mouse Up"), 1);

    const auto& box = *p->getComponent<engine::BoxCollider2D>();
    const auto& target = *slot(k).getComponent<engine::BoxCollider2D>();
    bool crossed = false;
    while (game.now() < released + 0.5 - 3 * kFrame) {
        if (!overlap(box, target)) {
            game.frame();
            continue;
        }
        game.tap({-3.3f, -3.1f});
        crossed = crossed || overlap(box, target);
    }
    ASSERT_TRUE(crossed);
    advanceTo(released + 0.5);
    EXPECT_EQ(count("Touched correct " + std::to_string(k)), 0);
    EXPECT_TRUE(puzzle().setJigsawPartsList.empty());
    EXPECT_TRUE(near(at(*p), well));
    EXPECT_FALSE(part(*p).isTouchDisabled);
    EXPECT_TRUE(boxOn(slot(k)));
}
