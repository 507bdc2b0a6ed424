// Screen data of the peg puzzle, "PegPuzzle": ten wooden boards of undersea shapes, the tray of
// four wells at the bottom, the hint and change buttons at the top between the back and
// more-apps buttons, and the hand that shows where a piece goes.
#include <string>
#include <vector>

#include "activities/puzzles/peg_puzzle/peg_puzzle.h"
#include "platform/engine/engine.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using screens::Kit;

constexpr Vec3 kBoardAt{0, 0.3f, 0};
// The tray's four wells; a piece is shrunk to fit one.
constexpr Vec3 kSlots[4] = {
    {-2.595f, -5.4f, 0}, {-0.865f, -5.4f, 0}, {0.865f, -5.4f, 0}, {2.595f, -5.4f, 0}};
constexpr Vec3 kTrayAt{0, -5.3f, 0};
constexpr Vec3 kParked{-8.35f, -5.45f, 0};
constexpr Vec3 kHandParked{-7.53f, -5.27f, 0};
// Between the corner buttons, which take 190 px circles 40 px in.
constexpr Vec3 kHintAt{-0.8f, 5.5f, 0};
constexpr Vec3 kChangeAt{0.8f, 5.5f, 0};
constexpr float kButtonSize = 1.2f;
constexpr float kTrayBox = 1.37f;
// The largest board has eight pieces.
constexpr int kPieces = 8;

// A hole shows its piece's picture darkened into the wood until the piece is in.
constexpr engine::Color kHoleShade{0.08f, 0.16f, 0.22f, 0.58f};

constexpr int kBoardOrder = 0;
constexpr int kHoleOrder = 1;
constexpr int kPieceOrder = 5;
constexpr int kTrayOrder = -2;
constexpr int kButtonOrder = 5;

struct Hole {
    const char* picture;
    Vec2 at;  // on the board, from its centre
};

struct Board {
    float scale;  // of the holes: more pieces, smaller holes
    std::vector<Hole> holes;
};

// Places on a board of 6.2 × 8.3 painted units: rows of two, or two-one-two.
namespace slot {
constexpr Vec2 L0{-1.5f, 1.9f}, R0{1.5f, 1.9f}, L1{-1.5f, -1.9f}, R1{1.5f, -1.9f};
}
namespace five {
constexpr Vec2 L0{-1.5f, 2.8f}, R0{1.5f, 2.8f}, C1{0, 0}, L2{-1.5f, -2.8f}, R2{1.5f, -2.8f};
}
namespace six {
constexpr Vec2 L0{-1.55f, 2.8f}, R0{1.55f, 2.8f}, L1{-1.55f, 0}, R1{1.55f, 0}, L2{-1.55f, -2.8f},
    R2{1.55f, -2.8f};
}
namespace eight {
constexpr Vec2 L0{-1.6f, 3.1f}, R0{1.6f, 3.1f}, L1{-1.6f, 1.03f}, R1{1.6f, 1.03f},
    L2{-1.6f, -1.03f}, R2{1.6f, -1.03f}, C2{0, -1.03f}, L3{-1.6f, -3.1f}, R3{1.6f, -3.1f};
}

// In piece order: the first four are dealt to the tray, the rest wait their turn.
const std::vector<Board> kBoards = {
    {1.0f, {{"crab", slot::L0}, {"fish", slot::R1}, {"starfish", slot::R0}, {"shell", slot::L1}}},
    {0.95f,
     {{"octopus", five::R0},
      {"turtle", five::C1},
      {"seahorse", five::L2},
      {"whale", five::L0},
      {"jellyfish", five::R2}}},
    {0.95f,
     {{"fish_blue", five::R2},
      {"shark", five::L0},
      {"starfish_pink", five::L2},
      {"pufferfish", five::R0},
      {"dolphin", five::C1}}},
    {0.9f,
     {{"boat", six::R1},
      {"submarine", six::L0},
      {"starfish", six::L2},
      {"anchor", six::R0},
      {"fish_green", six::R2},
      {"chest", six::L1}}},
    {0.9f,
     {{"crab", six::L2},
      {"jellyfish_lilac", six::R0},
      {"snail", six::L1},
      {"octopus_coral", six::L0},
      {"shell", six::R2},
      {"seahorse_pink", six::R1}}},
    {0.9f,
     {{"turtle", six::R1},
      {"whale", six::L0},
      {"starfish_coral", six::R2},
      {"dolphin", six::R0},
      {"fish", six::L2},
      {"pufferfish", six::L1}}},
    {0.78f,
     {{"octopus", eight::C2},
      {"crab", eight::R0},
      {"shell", eight::L3},
      {"seahorse", eight::L1},
      {"shark", eight::L0},
      {"fish_blue", eight::R1},
      {"starfish_pink", eight::R3}}},
    {0.78f,
     {{"whale", eight::R1},
      {"submarine", eight::L0},
      {"snail", eight::R3},
      {"jellyfish", eight::L1},
      {"turtle", eight::C2},
      {"anchor", eight::R0},
      {"fish_green", eight::L3}}},
    {0.75f,
     {{"crab", eight::L1},
      {"octopus", eight::R3},
      {"boat", eight::L0},
      {"pufferfish", eight::R2},
      {"starfish", eight::L3},
      {"dolphin", eight::R0},
      {"chest", eight::L2},
      {"seahorse_pink", eight::R1}}},
    {0.75f,
     {{"fish", eight::R1},
      {"shell", eight::L3},
      {"shark", eight::L0},
      {"starfish_coral", eight::R3},
      {"jellyfish_lilac", eight::L1},
      {"whale", eight::R0},
      {"turtle", eight::L2},
      {"submarine", eight::R2}}},
};

engine::Template boardTemplate(int index) {
    return {"Board" + std::to_string(index), [index](World& world) -> GameObject& {
                const Board& board = kBoards[static_cast<size_t>(index)];
                Kit kit(world, "peg_puzzle");
                engine::SpriteRenderer& wood =
                    kit.spriteObject("Board" + std::to_string(index),
                                     "board_" + std::to_string(index), kBoardAt, kBoardOrder);
                for (const Hole& h : board.holes) {
                    const engine::Sprite* picture = kit.sprite(h.picture);
                    GameObject& hole =
                        kit.object(pegSpriteName(picture), &wood.gameObject(), Vec3(h.at));
                    hole.tag = "shadowObjs";
                    hole.transform().localScale = {board.scale, board.scale, 1};
                    auto& sr = hole.addComponent<engine::SpriteRenderer>();
                    sr.sprite = picture;
                    sr.color = kHoleShade;
                    sr.sortingOrder = kHoleOrder;
                    hole.addComponent<engine::PolygonCollider2D>().fitToSprite(*picture);
                }
                return wood.gameObject();
            }};
}

std::vector<const engine::Sprite*> piecePictures(const Kit& kit, int index) {
    std::vector<const engine::Sprite*> out;
    for (const Hole& h : kBoards[static_cast<size_t>(index)].holes)
        out.push_back(kit.sprite(h.picture));
    return out;
}

GameObject& button(const Kit& kit, GameObject& parent, const char* name, const char* sprite,
                   Vec3 at) {
    engine::SpriteRenderer& sr = kit.spriteObject(name, sprite, at, kButtonOrder, &parent);
    sr.gameObject().addComponent<engine::BoxCollider2D>().size = {kButtonSize, kButtonSize};
    return sr.gameObject();
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "peg_puzzle");
    kit.cameraAndBackdrop("backdrop");

    GameObject& root = kit.object("PuzzleManager");
    auto& manager = root.addComponent<pegPuzzleScript>();
    // The board in play becomes the sixth child, after these five.
    kit.spriteObject("Tray", "tray", kTrayAt, kTrayOrder, &root);
    button(kit, root, "hint", "btn_hint", kHintAt);
    button(kit, root, "img-change", "btn_change", kChangeAt);
    GameObject& hand = w.instantiate(screens::handHintTemplate(), &root);
    hand.transform().setPosition(kHandParked);
    GameObject& pieces = kit.object("Pieces", &root);

    std::vector<const engine::Sprite*>* pictures[] = {
        &manager.sprBottom1, &manager.sprBottom2, &manager.sprBottom3, &manager.sprBottom4,
        &manager.sprBottom5, &manager.sprBottom6, &manager.sprBottom7, &manager.sprBottom8,
        &manager.sprBottom9, &manager.sprBottom10};
    for (int b = 0; b < 10; ++b) {
        *pictures[b] = piecePictures(kit, b);
        manager.totalObjNo.push_back(
            static_cast<int>(kBoards[static_cast<size_t>(b)].holes.size()));
        manager.prefbPuzzle.push_back(boardTemplate(b));
    }
    manager.prefbEvent = screens::eventBurstTemplate();
    manager.prefbFull = screens::celebrationTemplate();

    for (int i = 0; i < kPieces; ++i) {
        GameObject& o =
            kit.object("BottomObj" + std::to_string(i), &pieces, i < 4 ? kSlots[i] : kParked);
        if (i >= 4) o.transform().localScale = {0, 0, 0};
        auto& sr = o.addComponent<engine::SpriteRenderer>();
        sr.sortingOrder = kPieceOrder;
        o.addComponent<engine::BoxCollider2D>().size = {kTrayBox, kTrayBox};
        o.addComponent<engine::KinematicBody2D>();
        auto& peg = o.addComponent<collidePegScript>();
        // Nearer the viewer is a smaller z in this engine's draw order.
        peg.dragDistance = -10;
        manager.bottomObjs.push_back(&sr);
    }

    screens::addBackBar(kit);
}

}  // namespace

void registerPegPuzzleScreen(engine::Engine& engine) {
    engine.registerScreen("PegPuzzle", build);
}

}  // namespace activities
