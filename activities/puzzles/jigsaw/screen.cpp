// Screen data of the jigsaw puzzle, "JigsawPuzzle": the board in the upper part of the screen,
// the tray of four on the sand below it, six pictures, the four size templates (4, 6, 9 and 12
// pieces, each with its own cut), the hint, restart and size buttons between the back and
// more-apps buttons, and the size panel.
#include <memory>
#include <string>
#include <vector>

#include "activities/puzzles/jigsaw/jigsaw.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;
using screens::Kit;
using screens::Look;
using screens::Place;

// The picture as the art draws it, and where the manager puts each size template.
constexpr Vec2 kPicture{6.48f, 7.2f};
constexpr Vec2 kBoard{0, 1};

// The tray's four wells, 1.75 units apart on the sand.
const std::vector<Vec2> kTraySlots = {
    {-2.625f, -4.4f}, {-0.875f, -4.4f}, {0.875f, -4.4f}, {2.625f, -4.4f}};

// The cuts as the art generator makes them: pieces, columns, rows.
struct Cut {
    int pieces, cols, rows;
};
constexpr Cut kCuts[] = {{4, 2, 2}, {6, 2, 3}, {9, 3, 3}, {12, 3, 4}};

constexpr const char* kPictures[] = {"fish", "crab", "turtle", "octopus", "whale", "seahorse"};

// A piece and its slot meet when their boxes overlap. Each box is half a cell, so a piece snaps
// when its middle is dropped anywhere over its own cell.
constexpr float kDropBox = 0.5f;

// Draw order on the board: the board with its cut lines, then the pieces in their sorting groups
// (5, and 10 while held) with the whole picture at 7 over the placed ones.
constexpr int kBoardOrder = 0;
constexpr int kPieceGroup = 5;
constexpr int kPictureGroup = 7;

/// The sprites of one size: the board with its cut, and per piece its cut of every picture.
struct CutArt {
    Cut cut;
    const engine::Sprite* board = nullptr;
    std::vector<std::vector<std::pair<const engine::Sprite*, const engine::Sprite*>>> cuts;
};

CutArt cutArt(const Kit& kit, Cut cut, const std::vector<const engine::Sprite*>& pictures) {
    CutArt art;
    art.cut = cut;
    std::string n = std::to_string(cut.pieces);
    art.board = kit.sprite("board_" + n);
    for (int k = 1; k <= cut.pieces; ++k) {
        auto& cuts = art.cuts.emplace_back();
        for (size_t p = 0; p < pictures.size(); ++p)
            cuts.emplace_back(pictures[p], kit.sprite("cut_" + std::string(kPictures[p]) + "_" + n +
                                                      "_" + std::to_string(k)));
    }
    return art;
}

// The centre of piece k (from 1) in the template, counted row by row from the top left.
Vec2 cellCentre(const Cut& cut, int k, Vec2 cell) {
    int c = (k - 1) % cut.cols, r = (k - 1) / cut.cols;
    return {-kPicture.x / 2 + (c + 0.5f) * cell.x, kPicture.y / 2 - (r + 0.5f) * cell.y};
}

GameObject& piece(World& w, GameObject& root, const CutArt& art, int k, Vec2 cell) {
    GameObject& o = w.createObject("Piece" + std::to_string(k), &root);
    o.transform().localPosition = cellCentre(art.cut, k, cell);
    o.transform().localScale = {1, 1, 0};
    o.addComponent<engine::SortingGroup>().sortingOrder = kPieceGroup;
    // The piece's own renderer shows the picture through its cut, outline included.
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    const auto& cuts = art.cuts[static_cast<size_t>(k - 1)];
    sr.sprite = cuts.front().second;
    // Every picture's cut of a piece has the same outline, so the first one gives the shape.
    auto& taps = o.addComponent<engine::PolygonCollider2D>();
    taps.fitToSprite(*sr.sprite);
    taps.setEnabled(false);
    auto& drop = o.addComponent<engine::BoxCollider2D>();
    drop.size = {cell.x * kDropBox, cell.y * kDropBox};
    drop.setEnabled(false);
    o.addComponent<engine::KinematicBody2D>();
    auto& part = o.addComponent<JigsawPartsCS>();
    part.objectType = 1;
    part.LocalTag = k;
    part.sR = &sr;
    part.pictureCuts = cuts;
    return o;
}

GameObject& slot(World& w, GameObject& root, const CutArt& art, int k, Vec2 cell) {
    GameObject& o = w.createObject("Slot" + std::to_string(k), &root);
    o.transform().localPosition = cellCentre(art.cut, k, cell);
    auto& box = o.addComponent<engine::BoxCollider2D>();
    box.size = {cell.x * kDropBox, cell.y * kDropBox};
    box.setEnabled(false);
    auto& part = o.addComponent<JigsawPartsCS>();
    part.objectType = 0;
    part.LocalTag = k;
    return o;
}

engine::Template sizeTemplate(std::shared_ptr<const CutArt> art) {
    std::string name = "JigsawSize" + std::to_string(art->cut.pieces);
    return {name, [art, name](World& w) -> GameObject& {
                GameObject& root = w.createObject(name);
                auto& size = root.addComponent<JigSawPuzzleSize>();
                GameObject& board = w.createObject("Board", &root);
                auto& sr = board.addComponent<engine::SpriteRenderer>();
                sr.sprite = art->board;
                sr.sortingOrder = kBoardOrder;
                Vec2 cell{kPicture.x / art->cut.cols, kPicture.y / art->cut.rows};
                for (int k = 1; k <= art->cut.pieces; ++k)
                    size.JigsawHintParts.push_back(&slot(w, root, *art, k, cell));
                for (int k = 1; k <= art->cut.pieces; ++k)
                    size.JigsawParts.push_back(&piece(w, root, *art, k, cell));
                return root;
            }};
}

template <class... Args>
engine::Button& calls(engine::Button& b, JigSawManager& manager,
                      void (JigSawManager::*action)(Args...), Args... args) {
    b.onClick.addPersistentListener<JigSawManager>(
        manager, [action, args...](JigSawManager& m) { (m.*action)(args...); });
    return b;
}

template <class... Args>
engine::Button& button(const Kit& kit, const std::string& name, GameObject& parent,
                       const std::string& art, Place place, JigSawManager& manager,
                       void (JigSawManager::*action)(Args...), Args... args) {
    return calls(kit.imageButton(name, parent, place, art), manager, action, args...);
}

// Hint, restart and size at the top, between the back and more-apps buttons.
void addButtons(const Kit& kit, JigSawManager& manager) {
    GameObject& canvas = kit.canvas("Canvas");
    const Vec2 size{150, 150};
    button(kit, "HintBtn", canvas, "btn_hint", Place::centred({0.5f, 0}, size, {-180, 135}),
           manager, &JigSawManager::showHint);
    button(kit, "RestartBtn", canvas, "btn_restart", Place::centred({0.5f, 0}, size, {0, 135}),
           manager, &JigSawManager::RestartLevel);
    button(kit, "SizeBtn", canvas, "btn_size", Place::centred({0.5f, 0}, size, {180, 135}), manager,
           &JigSawManager::SizeSelectCanvas);
}

// The size panel over a shade that closes it: four cuts to choose from, and a close button.
void addSizePanel(const Kit& kit, JigSawManager& manager) {
    GameObject& canvas = kit.canvas("JigsawSizeSelectCanvas", 10);
    engine::Image& shade =
        kit.image("Shade", canvas, Place::fill(), Look::plain(Color::hex(0x1B3A4B, 0.55f)));
    calls(shade.gameObject().addComponent<engine::Button>(), manager,
          &JigSawManager::CloseSizeSelectCanvas);
    kit.image("Panel", canvas, Place::centred({0.5f, 0.5f}, {780, 840}, {0, 40}),
              Look::of("panel"));
    for (int i = 0; i < 4; ++i) {
        Vec2 at{(i % 2 ? 1 : -1) * 175.f, 40 + (i / 2 ? 1 : -1) * 175.f};
        std::string n = std::to_string(kCuts[i].pieces);
        button(kit, "Size" + n, canvas, "size_" + n, Place::centred({0.5f, 0.5f}, {300, 300}, at),
               manager, &JigSawManager::ChangeParts, i);
    }
    button(kit, "CloseBtn", canvas, "btn_close",
           Place::centred({0.5f, 0.5f}, {150, 150}, {350, 40 - 400}), manager,
           &JigSawManager::CloseSizeSelectCanvas);
    canvas.setActive(false);
    manager.JigsawSizeSelectCanvas = &canvas;
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "jigsaw");
    kit.cameraAndBackdrop("backdrop");
    kit.spriteObject("Tray", "tray", {0, -4.4f}, kBoardOrder);

    auto& manager = kit.object("JigSawManager").addComponent<JigSawManager>();
    for (const char* p : kPictures)
        manager.JigsawImageList.push_back(kit.sprite("pic_" + std::string(p)));
    manager.BottomPanelPostion = kTraySlots;
    for (const Cut& cut : kCuts)
        manager.JigsawSizePrefab.push_back(sizeTemplate(
            std::make_shared<const CutArt>(cutArt(kit, cut, manager.JigsawImageList))));

    // The whole picture lies over the placed pieces, unseen until the hint or the end.
    auto& whole = kit.spriteObject("BackPuzzleImage", "pic_fish", kBoard);
    whole.color = {1, 1, 1, 0};
    whole.gameObject().addComponent<engine::SortingGroup>().sortingOrder = kPictureGroup;
    manager.backPuzzleImage = &whole;

    addButtons(kit, manager);
    addSizePanel(kit, manager);
    screens::addBackBar(kit);
}

}  // namespace

void registerJigsawPuzzleScreen(engine::Engine& engine) {
    engine.registerScreen("JigsawPuzzle", build);
}

}  // namespace activities
