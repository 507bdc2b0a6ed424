/*
 * Runs the peg board: pieces wait in a tray of four and are dragged onto holes of the same name.
 * pegPuzzleScript builds the tray and the board at start, serves the two buttons, refills the tray
 * and moves on to the next board by reloading the screen. collidePegScript follows one piece:
 * press, drag, contact with a hole, release. A good release writes the hole's place, the count and
 * the freed slot into the manager, then calls showNextThumb, which reads them. The board number
 * outlives a reload in the DataManager.
 */
#include "activities/puzzles/peg_puzzle/peg_puzzle.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/tween.h"
#include "shell/data_manager.h"
#include "shell/hints.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec3;

namespace {

// A parked piece waits off the screen, shrunk to nothing, until a tray slot is freed for it.
constexpr float kParkedX = -8.35f;
constexpr Vec3 kParked{kParkedX, -5.45f, 0};

shell::DataManager* state() {
    return shell::DataManager::instance;
}

// Without a main camera the raw pointer position is returned unconverted.
engine::Vec3 pointerWorld(engine::Engine& engine) {
    const engine::Input& in = engine.input();
    engine::Camera* cam = engine::Camera::main(engine.world());
    if (!cam) return Vec3(in.pointerPosition());
    return cam->screenToWorld(in.pointerPosition(), in.screenSize());
}

/// The first run of decimal digits in a name, as a number, or -1. A run too long for any index
/// reads as a large number.
int numberIn(const std::string& name) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto it = std::find_if(name.begin(), name.end(), digit);
    if (it == name.end()) return -1;
    int n = 0;
    // The cap keeps the next step inside an int: 1000000 × 10 + 9 is still only 10000009.
    for (; it != name.end() && digit(*it); ++it) n = std::min(n * 10 + (*it - '0'), 1000000);
    return n;
}

// The exact comparison works because showBottomThumb parks pieces at this same constant. Park a
// piece at another x and it will never be dealt to the tray.
bool parked(const engine::Ref<engine::SpriteRenderer>& piece) {
    return piece && piece->transform().position().x == kParkedX;
}

/// Puts the hand out of sight, if the screen has one.
void parkHand(const engine::Ref<shell::HandHint>& hand) {
    if (hand) hand->HideHandHintOutOfScreen();
}

}  // namespace

// Keeps what follows the last slash, so "board/star" gives "star". Holes are matched to pieces by
// this name.
std::string pegSpriteName(const engine::Sprite* sprite) {
    if (!sprite) return {};
    size_t slash = sprite->name.rfind('/');
    return slash == std::string::npos ? sprite->name : sprite->name.substr(slash + 1);
}

// ---- pegPuzzleScript ----

pegPuzzleScript::pegPuzzleScript()
    : PosBottom(20), BtmSprtWidth(20), BtmSprtHeight(20), BtmSprtScaleX(20) {
    bind("ShowHints", &pegPuzzleScript::ShowHints);
    bind("ReloadScene", &pegPuzzleScript::ReloadScene);
}

void pegPuzzleScript::start() {
    shell::enableTouch();
    hint = world().findInScreen<shell::HandHint>("HandHint");
    sprHintBtn = world().findInScreen<engine::SpriteRenderer>("hint");
    squareWidth = squareHeight = 1.37f;
    if (state()) whichImg = state()->whichPegPuzzle;
    // A board number from elsewhere that names no board of this screen starts over at the first.
    if (whichImg < 0 || whichImg >= static_cast<int>(totalObjNo.size()) ||
        whichImg >= static_cast<int>(prefbPuzzle.size())) {
        engine().log().error("pegPuzzleScript: no board " + std::to_string(whichImg));
        whichImg = 0;
        if (totalObjNo.empty() || prefbPuzzle.empty()) return;
    }

    // 20 is the length of PosBottom and of the size lists.
    int count = std::min(
        {totalObjNo[static_cast<size_t>(whichImg)], static_cast<int>(bottomObjs.size()), 20});
    // The places where the first four pieces stand become the tray slots. This must come before
    // showBottomThumb, which positions the pieces from PosBottom.
    for (int i = 0; i < 4 && i < count; ++i) {
        if (const auto& piece = bottomObjs[static_cast<size_t>(i)]) {
            Vec3 at = piece->transform().position();
            PosBottom[static_cast<size_t>(i)] = {at.x, at.y, 0};
        }
    }
    showBottomThumb();
    instanPrefab();
}

const std::vector<const engine::Sprite*>& pegPuzzleScript::boardSprites() const {
    const std::vector<const engine::Sprite*>* boards[] = {
        &sprBottom1, &sprBottom2, &sprBottom3, &sprBottom4, &sprBottom5,
        &sprBottom6, &sprBottom7, &sprBottom8, &sprBottom9, &sprBottom10};
    // The clamp keeps the index inside this table of ten, since start() checks it against the
    // other two lists only.
    return *boards[std::clamp(whichImg, 0, 9)];
}

// Dresses the pieces for the current board, the first four in the tray and the rest parked. It
// stops at the first index that a list doesn't cover, leaving later pieces untouched.
void pegPuzzleScript::showBottomThumb() {
    int total = totalObjNo[static_cast<size_t>(whichImg)];
    assignedBottmSprt = boardSprites();
    for (int i = 0; i < total; ++i) {
        auto n = static_cast<size_t>(i);
        if (n >= bottomObjs.size() || n >= assignedBottmSprt.size() || n >= PosBottom.size()) {
            engine().log().error("pegPuzzleScript: board " + std::to_string(whichImg) +
                                 " has no piece " + std::to_string(i));
            return;
        }
        engine::SpriteRenderer* piece = bottomObjs[n].get();
        if (!piece) continue;
        GameObject& obj = piece->gameObject();
        if (auto* box = obj.getComponent<engine::BoxCollider2D>()) world().destroy(*box);
        piece->sprite = assignedBottmSprt[n];
        // The shape follows the new picture's outline. ShowHints aims from its centre, and
        // release() removes it to mark the piece as placed.
        auto& polygon = obj.addComponent<engine::PolygonCollider2D>();
        if (piece->sprite) polygon.fitToSprite(*piece->sprite);

        const engine::Sprite* sprite = piece->sprite;
        float w = sprite ? sprite->width / sprite->pixelsPerUnit : 0;
        float h = sprite ? sprite->height / sprite->pixelsPerUnit : 0;
        BtmSprtWidth[n] = w;
        BtmSprtHeight[n] = h;
        // Pictures shrink to fit the tray's square; a small one is never blown up.
        float sx = w > squareWidth ? squareWidth / w : 1;
        float sy = h > squareHeight ? squareHeight / h : 1;
        // The smaller factor is used for both axes, so the picture keeps its proportions. With a
        // square of 1.37, a picture 2.74 wide and 1 high gets factors 0.5 and 1 and is drawn at
        // 0.5.
        float s = std::min(sx, sy);
        // Kept because a parked piece is scaled to zero below and needs this size when
        // showNextThumb brings it in.
        BtmSprtScaleX[n] = s;
        obj.transform().localScale = {s, s, 1};

        if (i < 4) {
            obj.transform().setPosition(PosBottom[n]);
        } else {
            obj.transform().setPosition(kParked);
            obj.transform().localScale = {0, 0, 0};
        }
    }
}

// Replaces the board copy; ShowHints later searches the children of this copy for holes. An empty
// template leaves the screen without a new board.
void pegPuzzleScript::instanPrefab() {
    if (cloned) world().destroy(*cloned);
    const engine::Template& board = prefbPuzzle[static_cast<size_t>(whichImg)];
    if (!board) return;
    GameObject& copy = world().instantiate(board);
    // Where its template stands, flat on the table.
    Vec3 at = copy.transform().position();
    copy.transform().setPosition({at.x, at.y, 0});
    copy.transform().localEulerAngles = {0, 0, 0};
    copy.transform().setParent(&gameObject());
    copy.transform().setSiblingIndex(5);
    cloned = &copy;
}

void pegPuzzleScript::update() {
    const engine::Input& in = engine().input();
    if (!in.pointerDown() || shell::checkBackTouch()) return;
    Vec3 at = pointerWorld(engine());
    engine::Collider2D* hit = engine().physics().overlapPoint(at.xy());
    if (!hit) return;
    GameObject& button = hit->gameObject();
    if (button.name == "img-change") {
        selectPieces = &button;
        bounce(button);
        shell::playTapSounds();
        // After board 9 comes board 0. The number is stored before the reload because the next
        // start() reads it from there.
        whichImg = (whichImg + 1) % 10;
        if (state()) state()->whichPegPuzzle = whichImg;
        // With its box gone, the button can't be hit through it again in the 0.3 seconds before
        // the reload.
        if (auto* box = button.getComponent<engine::BoxCollider2D>()) world().destroy(*box);
        invoke("ReloadScene", 0.3f);
    } else if (button.name == "hint") {
        selectPieces = &button;
        bounce(button);
        parkHand(hint);
        invoke("ShowHints", 0.3f);
    }
}

// Takes 0.2 seconds in all, so it is over before the 0.3 second delays of both buttons run out.
void pegPuzzleScript::bounce(GameObject& button) {
    auto& tw = engine().tweens();
    tw.sequence(&button).append(tw.scale(button, 0.8f, 0.1f)).append(tw.scale(button, 1, 0.1f));
}

// Expects PrtclPosOfEvent, PosDoneObj and countDone to be up to date; release() sets them just
// before the call.
void pegPuzzleScript::showNextThumb() {
    if (prefbEvent) {
        GameObject& effect = world().instantiate(prefbEvent);
        effect.transform().setPosition(PrtclPosOfEvent);
        effect.transform().localEulerAngles = {0, 0, 0};
    }
    shell::playAppreciationSounds();
    shell::playParticleSounds();

    int total = totalObjNo[static_cast<size_t>(whichImg)];
    for (int i = 0; i < total && i < static_cast<int>(bottomObjs.size()); ++i) {
        auto n = static_cast<size_t>(i);
        if (!parked(bottomObjs[n])) continue;
        GameObject& next = bottomObjs[n]->gameObject();
        // The newcomer inherits the freed slot as its home. If piece 1 has left its slot, parked
        // piece 4 gets that place in PosBottom[4], where onPointerDown looks it up.
        PosBottom[n] = {PosDoneObj.x, PosDoneObj.y, 0};
        next.transform().setPosition(PosDoneObj);
        float s = BtmSprtScaleX[n];
        engine().tweens().scale(next, {s, s, 1}, 0.2f);
        // One placed piece frees one slot, so one parked piece comes in. With none parked the slot
        // stays empty.
        break;
    }

    // The last piece ends the board: the hint button is dimmed and switched off, and the next
    // board is stored before the reload two seconds later.
    if (countDone == total) {
        if (sprHintBtn) {
            sprHintBtn->materialColor = {1, 1, 1, 0.5f};
            if (auto* box =
                    sprHintBtn->gameObject().getComponentInChildren<engine::BoxCollider2D>())
                box->setEnabled(false);
        }
        if (prefbFull) world().instantiate(prefbFull).transform().setPosition({-0.48f, 0.27f, 0});
        whichImg = (whichImg + 1) % 10;
        if (state()) state()->whichPegPuzzle = whichImg;
        invoke("ReloadScene", 2);
    }
}

// Points the hand from the first piece still in the tray to its hole, searching in index order.
void pegPuzzleScript::ShowHints() {
    int total = totalObjNo[static_cast<size_t>(whichImg)];
    engine::SpriteRenderer* piece = nullptr;
    engine::PolygonCollider2D* pieceShape = nullptr;
    for (int i = 0; i < total && i < static_cast<int>(bottomObjs.size()); ++i) {
        const auto& candidate = bottomObjs[static_cast<size_t>(i)];
        if (!candidate || parked(candidate)) continue;
        auto* shape = candidate->gameObject().getComponent<engine::PolygonCollider2D>();
        // A placed piece has lost its polygon in release(), so a missing shape means it needs no
        // hint.
        if (!shape) continue;
        whichBottomNo = i;
        piece = candidate.get();
        pieceShape = shape;
        break;
    }
    // Every piece is on the board already (the last one went in while the hint was on its way).
    if (!piece || !cloned || !hint) return;
    std::string name = pegSpriteName(piece->sprite);
    for (GameObject* hole : cloned->transform().children()) {
        if (hole->name != name) continue;
        auto* holeShape = hole->getComponent<engine::PolygonCollider2D>();
        // The hand aims at the middle of the hole's outline, or at the hole's position when it has
        // no polygon.
        Vec3 to = holeShape ? Vec3(holeShape->bounds().center()) : hole->transform().position();
        hint->OneWayHint(Vec3(pieceShape->bounds().center()), {to.x, to.y, 0});
        return;
    }
}

void pegPuzzleScript::HideHints() {
    parkHand(hint);
}

void pegPuzzleScript::ReloadScene() {
    engine().loadScreen("PegPuzzle");
}

// ---- collidePegScript ----

void collidePegScript::onPointerDown() {
    if (shell::checkBackTouch()) return;
    isDragging = true;
    auto* manager = world().findInScreen<pegPuzzleScript>("PuzzleManager");
    if (!manager) return;
    parkHand(manager->hint);
    // The number in a piece's name must be its index in bottomObjs, since PosBottom is filled by
    // that index. It is read on each press because a parked piece gets its slot only later.
    // Without a usable number the previous home stays.
    int n = numberIn(gameObject().name);
    if (n >= 0 && n < static_cast<int>(manager->PosBottom.size()))
        initialPosition = manager->PosBottom[static_cast<size_t>(n)];
}

void collidePegScript::onPointerDrag() {
    if (shell::checkBackTouch() || !isDragging) return;
    Vec3 at = pointerWorld(engine());
    transform().setPosition({at.x, at.y, initialPosition.z + dragDistance});
}

// Notes whether the held piece is over its own hole and close enough; release() acts on the
// result.
void collidePegScript::contact(engine::Collider2D& other) {
    if (shell::checkBackTouch() || !isDragging) return;
    // The name is taken once, at the first contact during a drag, when showBottomThumb has already
    // set the sprite.
    if (!isFirstTimeName) {
        auto* own = gameObject().getComponent<engine::SpriteRenderer>();
        sourceSpriteName = pegSpriteName(own ? own->sprite : nullptr);
        isFirstTimeName = true;
    }
    GameObject& hole = other.gameObject();
    // This is set before the names are compared, so it may end up pointing at a neighbouring
    // object while matched is still true from the right hole. That is why release() checks the
    // name again.
    spriteRendererCollide = hole.getComponent<engine::SpriteRenderer>();
    if (!spriteRendererCollide || !spriteRendererCollide->sprite) return;
    if (hole.name != sourceSpriteName || hole.tag != "shadowObjs") return;
    // Touching shapes aren't enough: the two positions must lie within maxDistance, the limit
    // included.
    engine::Vec2 apart = hole.transform().position().xy() - transform().position().xy();
    if (apart.length() <= maxDistance) {
        matched = isCollided = true;
    } else {
        matched = isCollided = false;
        spriteRendererCollide = nullptr;
    }
}

// Leaving any collider clears this flag, and release() requires it together with matched.
void collidePegScript::onContactExit(engine::Collider2D& /*other*/) {
    isCollided = false;
}

void collidePegScript::update() {
    // Every piece runs this on pointer up, and isDragging singles out the one being held.
    if (!isDragging || !engine().input().pointerUp() || shell::checkBackTouch()) return;
    isDragging = false;
    release();
}

// Either fixes the piece in its hole or sends it home. Both ways clear the match flags so that
// nothing carries over to the next drag.
void collidePegScript::release() {
    auto& tw = engine().tweens();
    engine::SpriteRenderer* hole = spriteRendererCollide.get();
    if (matched && isCollided && hole && hole->gameObject().name == sourceSpriteName) {
        matched = isCollided = false;
        gameObject().tag = "pegPuzzlePartDone";
        if (auto* own = gameObject().getComponent<engine::PolygonCollider2D>())
            world().destroy(*own);
        if (auto* holeShape = hole->gameObject().getComponent<engine::PolygonCollider2D>())
            world().destroy(*holeShape);

        Vec3 holeAt = hole->transform().position();
        if (auto* manager = world().findInScreen<pegPuzzleScript>("PuzzleManager")) {
            // These three must be written before showNextThumb, which places the effect, tests for
            // the last piece and fills the freed slot from them.
            manager->PrtclPosOfEvent = holeAt;
            manager->countDone += 1;
            manager->PosDoneObj = initialPosition;
            manager->showNextThumb();
        }
        // The piece hops to the hole in 0.3 seconds and vanishes, and in the same moment the
        // hole's own sprite turns white-tinted, showing its full colours in the piece's place.
        tw.sequence(&gameObject())
            .append(tw.jump(gameObject(), holeAt, 1, 1, 0.3f))
            .append(tw.scale(gameObject(), {0, 0, 0}, 0))
            .append(tw.color(hole, engine::Color::white(), 0))
            .appendCallback([this] { spriteRendererCollide = nullptr; });
        return;
    }
    spriteRendererCollide = nullptr;
    matched = isCollided = false;
    // Touch is off for the 0.1 seconds of the flight home and returns when the move completes. The
    // target z of 0 also undoes the drag offset.
    shell::disableTouch();
    tw.move(gameObject(), {initialPosition.x, initialPosition.y, 0}, 0.1f).onComplete([] {
        shell::enableTouch();
    });
}

}  // namespace activities
