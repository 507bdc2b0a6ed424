/*
 * Runs a drag-and-drop jigsaw. JigSawManager copies the chosen size template and hands it the
 * picture; JigSawPuzzleSize notes where the solved pieces stand, shuffles them and deals the first
 * four into the tray; JigsawPartsCS drags a piece and, when it is released over the slot with its
 * LocalTag, reports it to the puzzle. A placed piece makes room for the next waiting one, and the
 * last makes the manager celebrate and change the picture. The global touch gate is closed during
 * the hint and the celebration and opened when dealing ends.
 */
#include "activities/puzzles/jigsaw/jigsaw.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "shell/data_manager.h"
#include "shell/effects.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The global touch gate, read and written directly as the puzzle does; with no game state
// (objects built by hand) it counts as open.
bool touchEnabled() {
    return !shell::DataManager::instance || shell::DataManager::instance->TouchedEnabled;
}

void setTouchEnabled(bool on) {
    if (shell::DataManager::instance) shell::DataManager::instance->TouchedEnabled = on;
}

JigsawPartsCS* partOf(const engine::Ref<GameObject>& obj) {
    return obj ? obj->getComponent<JigsawPartsCS>() : nullptr;
}

// An empty reference or an object without a C is passed over, so callers need no checks of their
// own.
template <class C>
void enable(const engine::Ref<GameObject>& obj, bool on) {
    if (!obj) return;
    if (C* c = obj->getComponent<C>()) c->setEnabled(on);
}

// A piece in the tray is 1.35 units tall, whatever its size on the board.
Vec2 traySize(const GameObject& piece) {
    const auto* sr = piece.getComponent<engine::SpriteRenderer>();
    float h = sr && sr->sprite ? sr->sprite->size().y : 0;
    // Without a sprite of some height the scale is 1, which avoids a division by zero. A piece 2.7
    // units tall gets 1.35 / 2.7 = 0.5 on both axes, so its proportions hold.
    if (h <= 0) return {1, 1};
    return {1.35f / h, 1.35f / h};
}

// The size template a piece belongs to: the nearest one above it.
JigSawPuzzleSize* puzzleOf(GameObject& piece) {
    // The search starts at the parent. A piece outside any puzzle gives null, and GoToPlace then
    // places it without reporting it.
    for (GameObject* o = piece.transform().parent(); o; o = o->transform().parent())
        if (auto* p = o->getComponent<JigSawPuzzleSize>()) return p;
    return nullptr;
}

}  // namespace

// ---- JigSawManager ----

JigSawManager* JigSawManager::Instance = nullptr;

// Must be set before createLevel runs, because the new puzzle reads the tray places through
// Instance.
void JigSawManager::awake() {
    Instance = this;
}

void JigSawManager::onDestroy() {
    // If another manager has taken over Instance by now, its pointer must survive this one.
    if (Instance == this) Instance = nullptr;
}

void JigSawManager::start() {
    createLevel();
}

// Start, restart, a new size and the next picture all come through here, so each deal works on a
// fresh copy of the template.
void JigSawManager::createLevel() {
    if (SelectedJigsawSizePregab) world().destroy(*SelectedJigsawSizePregab);
    // Cleared at once, so the early return below leaves no reference to the destroyed copy.
    SelectedJigsawSizePregab = nullptr;
    if (CurrentPartsCount < 0 || CurrentPartsCount >= static_cast<int>(JigsawSizePrefab.size()) ||
        selectedPuzzle < 0 || selectedPuzzle >= static_cast<int>(JigsawImageList.size())) {
        engine().log().error("JigSawManager: no size template " +
                             std::to_string(CurrentPartsCount) + " or picture " +
                             std::to_string(selectedPuzzle));
        return;
    }
    GameObject& copy =
        world().instantiate(JigsawSizePrefab[static_cast<size_t>(CurrentPartsCount)]);
    SelectedJigsawSizePregab = &copy;
    // The copy has to stand in its final place before ChangeSprite, which records the pieces'
    // world positions as the solved ones.
    copy.transform().setPosition({0, 1, 0});
    const engine::Sprite* picture = JigsawImageList[static_cast<size_t>(selectedPuzzle)];
    if (auto* size = copy.getComponent<JigSawPuzzleSize>()) size->ChangeSprite(picture);
    if (backPuzzleImage) {
        backPuzzleImage->sprite = picture;
        // Alpha 0 keeps the whole picture loaded but unseen until the hint or the completed level
        // shows it.
        backPuzzleImage->color = {1, 1, 1, 0};
    }
}

void JigSawManager::showHint() {
    if (!touchEnabled()) return;
    shell::hideHandHint();
    startRoutine(showWholePicture());
}

// While the gate is closed the manager's buttons and dropTest return early, so they cannot start a
// second hint, rebuild the level or place a piece during the two seconds.
engine::Routine JigSawManager::showWholePicture() {
    if (backPuzzleImage) backPuzzleImage->color = {1, 1, 1, 1};
    setTouchEnabled(false);
    co_await engine::seconds(2);
    setTouchEnabled(true);
    if (backPuzzleImage) backPuzzleImage->color = {1, 1, 1, 0};
}

void JigSawManager::RestartLevel() {
    if (!touchEnabled()) return;
    shell::hideHandHint();
    createLevel();
}

void JigSawManager::SizeSelectCanvas() {
    if (!touchEnabled()) return;
    shell::hideHandHint();
    if (JigsawSizeSelectCanvas) JigsawSizeSelectCanvas->setActive(true);
}

void JigSawManager::CloseSizeSelectCanvas() {
    if (!touchEnabled()) return;
    if (JigsawSizeSelectCanvas) JigsawSizeSelectCanvas->setActive(false);
}

// count is an index into JigsawSizePrefab, not a number of pieces; createLevel checks its range.
void JigSawManager::ChangeParts(int count) {
    if (!touchEnabled()) return;
    shell::hideHandHint();
    CurrentPartsCount = count;
    CloseSizeSelectCanvas();
    createLevel();
}

// The gate closed here opens again when the next puzzle has been dealt, so a restart or a change
// of size cannot cut into the four seconds before ChangeImage.
void JigSawManager::LevelComplete() {
    setTouchEnabled(false);
    if (backPuzzleImage) engine().tweens().color(backPuzzleImage, {1, 1, 1, 1}, 1);
    shell::showFullScreenParticle();
    shell::playParticleSounds();
    invoke("ChangeImage", 4);
}

void JigSawManager::ChangeImage() {
    shell::hideHandHint();
    selectedPuzzle += 1;
    if (selectedPuzzle >= static_cast<int>(JigsawImageList.size())) selectedPuzzle = 0;
    createLevel();
}

// ---- JigSawPuzzleSize ----

void JigSawPuzzleSize::ChangeSprite(const engine::Sprite* sp) {
    // Taken while the pieces still stand solved. An empty entry adds (0, 0) to keep the indexes in
    // step with JigsawParts. The lists are only appended to, so a second call on the same copy
    // would double them.
    for (const auto& piece : JigsawParts)
        LocalPositionAtPuzzle.push_back(piece ? piece->transform().position().xy() : Vec2{});
    // JigsawParts keeps its order; only this copy is shuffled, and the target positions and scales
    // follow the shuffled order.
    JigsawPartsList.insert(JigsawPartsList.end(), JigsawParts.begin(), JigsawParts.end());
    shell::MathHelperCS::Shuffle(JigsawPartsList, engine().random());
    // The cuts must be in before SetSize, which works out the tray scale from each sprite's
    // height.
    for (const auto& piece : JigsawParts)
        if (JigsawPartsCS* part = partOf(piece)) part->changeSprite(sp);
    GoToBottomPossiton();
    SetSize();
    startRoutine(JigsawEffect());
}

void JigSawPuzzleSize::GoToBottomPossiton() {
    const JigSawManager* manager = JigSawManager::Instance;
    for (size_t i = 0; i < JigsawPartsList.size(); ++i) {
        bool inTray = i < 4 && manager && i < manager->BottomPanelPostion.size();
        initTargetPosition.push_back(inTray ? manager->BottomPanelPostion[i] : Vec2{0, -4.4f});
    }
}

// JigsawCount becomes the number of pieces brought out so far, at most four here, and
// showNextJigsawPart counts on from it. An empty entry is not counted but still gets a scale, so
// the lists stay aligned.
void JigSawPuzzleSize::SetSize() {
    for (size_t i = 0; i < JigsawPartsList.size(); ++i) {
        if (i < 4 && JigsawPartsList[i]) {
            initTargateScale.push_back(traySize(*JigsawPartsList[i]));
            JigsawCount += 1;
        } else {
            initTargateScale.push_back({0, 0});
        }
    }
}

// Deals one piece every half second, then shrinks the rest to nothing together. With nine pieces
// the four take 2 s and the other five 0.5 s, so play opens after about 2.5 s.
engine::Routine JigSawPuzzleSize::JigsawEffect() {
    auto& tw = engine().tweens();
    const size_t dealt = std::min<size_t>(4, JigsawPartsList.size());
    for (size_t i = 0; i < dealt; ++i) {
        if (GameObject* piece = JigsawPartsList[i].get()) {
            tw.move(*piece, Vec3(initTargetPosition[i]), 0.5f);
            tw.scale(*piece, Vec3(initTargateScale[i]), 0.5f);
        }
        co_await engine::seconds(0.5);
    }
    for (size_t i = dealt; i < JigsawPartsList.size(); ++i) {
        if (GameObject* piece = JigsawPartsList[i].get()) {
            tw.move(*piece, {0, -4.4f, 0}, 0.5f);
            tw.scale(*piece, {0, 0, 0}, 0.5f);
        }
    }
    co_await engine::seconds(0.5);

    // Done after the moves, because onPointerDown stores the place where a piece stands as the
    // place to return to.
    for (const auto& slot : JigsawHintParts) enable<engine::BoxCollider2D>(slot, true);
    for (const auto& piece : JigsawParts) enable<engine::PolygonCollider2D>(piece, true);

    JigSawManager* manager = JigSawManager::Instance;
    if (manager && manager->isHintShow && !JigsawParts.empty() && JigsawParts[0]) {
        manager->isHintShow = false;
        const JigsawPartsCS* first = partOf(JigsawParts[0]);
        // LocalTag counts from 1, so tag 1 reads position 0. A tag of 0 becomes a huge unsigned
        // value, which the range check below turns away.
        size_t solved = first ? static_cast<size_t>(first->LocalTag - 1) : 0;
        if (solved < LocalPositionAtPuzzle.size())
            shell::showOneWayHandHint(JigsawParts[0]->transform().position(),
                                      Vec3(LocalPositionAtPuzzle[solved]));
    }
    setTouchEnabled(true);
    // Only waiting pieces remain, so showNextJigsawPart can take the front one. No wait lies
    // between opening the gate and this step, so no placement comes in between.
    JigsawPartsList.erase(JigsawPartsList.begin(),
                          JigsawPartsList.begin() + static_cast<std::ptrdiff_t>(dealt));
    co_await engine::nextFrame();
}

// pos is where the placed piece was picked up, and the next waiting piece takes it over. With six
// pieces the first two placements raise JigsawCount from 4 to 6, the later ones bring nothing out,
// and the sixth completes the level.
void JigSawPuzzleSize::showNextJigsawPart(GameObject& gObj, Vec2 pos) {
    setJigsawPartsList.push_back(&gObj);
    const int pieces = static_cast<int>(JigsawParts.size());
    if (JigsawCount < pieces && !JigsawPartsList.empty()) {
        if (GameObject* next = JigsawPartsList.front().get()) {
            next->transform().setPosition(Vec3(pos));
            // The deal shrank the waiting pieces to zero, so without this the piece would stay
            // invisible.
            next->transform().localScale = Vec3(traySize(*next));
        }
        JigsawPartsList.erase(JigsawPartsList.begin());
        JigsawCount += 1;
    }
    const int placed = static_cast<int>(setJigsawPartsList.size());
    engine().log().info("JigsawParts : " + std::to_string(pieces) +
                        "  setJigsawPartsList : " + std::to_string(placed));
    if (placed == pieces) {
        engine().log().info("next Level Jigsaw");
        if (JigSawManager::Instance) JigSawManager::Instance->LevelComplete();
    }
}

// ---- JigsawPartsCS ----

void JigsawPartsCS::setGroupOrder(int order) {
    if (auto* group = gameObject().getComponent<engine::SortingGroup>())
        group->sortingOrder = order;
}

// Pictures are compared by pointer, so sp must be the very sprite listed in pictureCuts; otherwise
// the piece keeps its present sprite.
void JigsawPartsCS::changeSprite(const engine::Sprite* sp) {
    if (!sR) return;
    for (const auto& [picture, cut] : pictureCuts) {
        if (picture == sp) {
            sR->sprite = cut;
            return;
        }
    }
    engine().log().error("JigsawPartsCS: " + gameObject().name + " has no cut of " +
                         (sp ? sp->name : std::string("no picture")));
}

void JigsawPartsCS::onPointerDown() {
    if (shell::checkBackTouch() || objectType != 1 || isTouchDisabled || isTouched) return;
    isTouched = true;
    // The size and place to fly back to. The place also goes to the next piece if this one snaps.
    currentSize = transform().localScale.xy();
    currentPosition = transform().position().xy();
    engine().tweens().scale(gameObject(), {1, 1, 0}, 0.1f);
    setGroupOrder(10);
    // While held, the piece uses its box, as the slots do, in place of its outline; the fly-back
    // swaps them again.
    enable<engine::PolygonCollider2D>(&gameObject(), false);
    enable<engine::BoxCollider2D>(&gameObject(), true);
}

void JigsawPartsCS::onPointerDrag() {
    if (shell::checkBackTouch() || objectType != 1 || isTouchDisabled || !isTouched) return;
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) return;
    const engine::Input& in = engine().input();
    Vec2 at = cam->screenToWorld(in.pointerPosition(), in.screenSize()).xy();
    transform().setPosition(Vec3(at));
}

// Snaps the held piece into its slot on release. It has to run before onPointerUp for the same
// release, since that clears isTouched and the check below would then refuse the piece.
void JigsawPartsCS::dropTest(engine::Collider2D& other) {
    if (objectType != 1) return;
    engine().log().info("collision");
    if (!engine().input().pointerUp() || !touchEnabled()) return;
    // Only the piece in the hand is dropped: one still flying back to the tray that crosses its
    // own slot while the pointer lets go of something else must not snap there, or it would be
    // counted as placed while its fly-back ends by making it touchable again.
    if (!isTouched || isTouchDisabled) return;
    const JigsawPartsCS* slot = other.gameObject().getComponent<JigsawPartsCS>();
    // Slots carry the same class, and the tags pair them with pieces. Over a wrong slot nothing
    // happens here, and onPointerUp sends the piece back.
    if (!slot || slot->LocalTag != LocalTag) return;
    enable<engine::BoxCollider2D>(&other.gameObject(), false);
    shell::hideHandHint();
    GoToPlace(other.transform().position().xy());
    engine().log().info("Touched correct " + std::to_string(LocalTag));
}

void JigsawPartsCS::GoToPlace(Vec2 place) {
    // Keeps onPointerUp from sending the piece back on this same release. It stays set, so a
    // placed piece cannot be picked up again.
    isTouchDisabled = true;
    if (JigSawPuzzleSize* puzzle = puzzleOf(gameObject()))
        puzzle->showNextJigsawPart(gameObject(), currentPosition);
    enable<engine::BoxCollider2D>(&gameObject(), false);
    auto& tw = engine().tweens();
    // The piece slides at the raised order 10, above those at 5, and joins them on arrival.
    tw.move(gameObject(), Vec3(place), 0.5f).onComplete([this] { setGroupOrder(5); });
    tw.scale(gameObject(), {1, 1, 0}, 0.5f);
    shell::showEventParticle(transform().position());
    shell::playParticleSounds();
}

void JigsawPartsCS::onPointerUp() {
    // A held piece that did not snap always goes back, wherever the pointer lets go: over a
    // button the release would otherwise leave it lying on the board, held for ever.
    if (objectType != 1 || isTouchDisabled || !isTouched) return;
    // Locked until the fly-back ends: a grab halfway would store a point in mid-flight as the
    // piece's place.
    isTouchDisabled = true;
    isTouched = false;
    engine().log().info("Mouse Up");
    shell::playToolBackToPlaceSounds();
    auto& tw = engine().tweens();
    tw.move(gameObject(), Vec3(currentPosition), 0.5f).onComplete([this] {
        enable<engine::PolygonCollider2D>(&gameObject(), true);
        enable<engine::BoxCollider2D>(&gameObject(), false);
        isTouchDisabled = false;
        setGroupOrder(5);
    });
    tw.scale(gameObject(), Vec3(currentSize), 0.5f);
}

}  // namespace activities
