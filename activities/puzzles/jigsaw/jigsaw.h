// The jigsaw puzzle: a picture cut into pieces by a size template. The pieces show assembled,
// four fly into the tray and the rest wait hidden; the child drags each onto the slot with its
// number. A finished picture fades in whole, is celebrated, and the next picture follows.
#pragma once

#include <utility>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's one manager: the pictures, the size templates, the buttons and the end of a
/// puzzle.
class JigSawManager : public engine::Script<JigSawManager> {
public:
    /// The manager of the screen that is up; empty once that screen is gone.
    static JigSawManager* Instance;

    int selectedPuzzle = 0;
    int CurrentPartsCount = 0;
    engine::Ref<engine::SpriteRenderer> backPuzzleImage;
    std::vector<const engine::Sprite*> JigsawImageList;
    std::vector<engine::Vec2> BottomPanelPostion;
    std::vector<engine::Template> JigsawSizePrefab;
    engine::Ref<engine::GameObject> SelectedJigsawSizePregab;
    engine::Ref<engine::GameObject> JigsawSizeSelectCanvas;
    bool isHintShow = true;

    JigSawManager() { bind("ChangeImage", &JigSawManager::ChangeImage); }

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The screen's buttons; each does nothing while the global touch gate is closed.
    void showHint();
    void RestartLevel();
    void SizeSelectCanvas();
    void CloseSizeSelectCanvas();
    /// A size button of the panel: `count` is the index of its size template.
    void ChangeParts(int count);

    /// Called by the size template when its last piece is placed.
    void LevelComplete();
    void ChangeImage();

private:
    void createLevel();
    engine::Routine showWholePicture();
};

/// The root of a size template: deals the pieces and keeps the tray filled.
class JigSawPuzzleSize : public engine::Script<JigSawPuzzleSize> {
public:
    std::vector<engine::Ref<engine::GameObject>> JigsawHintParts;
    std::vector<engine::Ref<engine::GameObject>> JigsawParts;
    std::vector<engine::Ref<engine::GameObject>> JigsawPartsList;
    std::vector<engine::Ref<engine::GameObject>> setJigsawPartsList;
    std::vector<engine::Vec2> LocalPositionAtPuzzle;
    int JigsawCount = 0;
    std::vector<engine::Vec2> initTargetPosition;
    std::vector<engine::Vec2> initTargateScale;

    /// Starts a puzzle with the picture `sp`: the pieces take it on and the deal begins.
    void ChangeSprite(const engine::Sprite* sp);
    /// Records a placed piece and refills the tray slot at `pos` that it has freed.
    void showNextJigsawPart(engine::GameObject& gObj, engine::Vec2 pos);
    void GoToBottomPossiton();
    void SetSize();
    engine::Routine JigsawEffect();
};

/// A draggable piece (`objectType` 1) or an outline slot on the board (any other type).
class JigsawPartsCS : public engine::Script<JigsawPartsCS> {
public:
    engine::Ref<engine::SpriteRenderer> sR;
    int LocalTag = 0;
    int objectType = 0;
    bool isTouchDisabled = false;
    bool isTouched = false;
    engine::Vec2 currentSize;
    engine::Vec2 currentPosition;
    /// Screen data: this piece's cut of each picture, which `sR` shows for that picture.
    std::vector<std::pair<const engine::Sprite*, const engine::Sprite*>> pictureCuts;

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void onContactEnter(engine::Collider2D& other) override { dropTest(other); }
    void onContactStay(engine::Collider2D& other) override { dropTest(other); }

    /// Snaps the piece onto the slot at `place`, for good.
    void GoToPlace(engine::Vec2 place);
    /// Shows the picture `sp` through the piece's cut.
    void changeSprite(const engine::Sprite* sp);

private:
    void dropTest(engine::Collider2D& other);
    void setGroupOrder(int order);
};

}  // namespace activities
