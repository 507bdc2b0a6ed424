// The peg puzzle: a wooden board of shaped holes and a tray of up to four loose pieces. A piece
// dropped on its own hole hops in and the hole shows its picture; the next waiting piece takes
// the freed tray slot. A full board is celebrated and the screen comes back with the next board.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"
#include "shell/hints.h"

namespace activities {

/// The screen's manager, on the object "PuzzleManager": the board, the tray and its refill, the
/// hint and change buttons, the end of a board.
class pegPuzzleScript : public engine::Script<pegPuzzleScript> {
public:
    engine::Ref<engine::GameObject> selectPieces;
    std::vector<const engine::Sprite*> sprBottom1;
    std::vector<const engine::Sprite*> sprBottom2;
    std::vector<const engine::Sprite*> sprBottom3;
    std::vector<const engine::Sprite*> sprBottom4;
    std::vector<const engine::Sprite*> sprBottom5;
    std::vector<const engine::Sprite*> sprBottom6;
    std::vector<const engine::Sprite*> sprBottom7;
    std::vector<const engine::Sprite*> sprBottom8;
    std::vector<const engine::Sprite*> sprBottom9;
    std::vector<const engine::Sprite*> sprBottom10;
    std::vector<const engine::Sprite*> assignedBottmSprt;
    /// The tray pieces; the first run of digits in each one's name is its index here.
    std::vector<engine::Ref<engine::SpriteRenderer>> bottomObjs;
    /// The tray home of each piece, by index.
    std::vector<engine::Vec3> PosBottom;
    int whichBottomNo = 0;
    engine::Vec3 PosDoneObj;
    engine::Vec3 PrtclPosOfEvent;
    int countDone = 0;
    /// Pieces of each of the ten boards, at most 20 each.
    std::vector<int> totalObjNo;
    int whichImg = 0;
    float squareWidth = 0;
    float squareHeight = 0;
    std::vector<float> BtmSprtWidth;
    std::vector<float> BtmSprtHeight;
    std::vector<float> BtmSprtScaleX;
    engine::Ref<engine::SpriteRenderer> sprHintBtn;
    /// The ten boards. A board's children are its holes, each named like the sprite of the piece
    /// that fits it, tagged "shadowObjs", with a sprite renderer and a polygon collider.
    std::vector<engine::Template> prefbPuzzle;
    engine::Ref<engine::GameObject> cloned;
    engine::Template prefbEvent;
    engine::Template prefbFull;
    engine::Ref<shell::HandHint> hint;

    pegPuzzleScript();

    void start() override;
    void update() override;

    /// After each placement: the effect at the filled hole, the tray refill, the end of a board.
    void showNextThumb();
    void ShowHints();
    void HideHints();
    void ReloadScene();

private:
    void showBottomThumb();
    void instanPrefab();
    /// The piece pictures of the board `whichImg` (`sprBottom1` is board 0).
    const std::vector<const engine::Sprite*>& boardSprites() const;
    void bounce(engine::GameObject& button);
};

/// One tray piece: the press, the drag, the contact test against the holes and the drop.
class collidePegScript : public engine::Script<collidePegScript> {
public:
    bool matched = false;
    bool isCollided = false;
    bool isFirstTimeName = false;
    float maxDistance = 1;
    engine::Ref<engine::SpriteRenderer> spriteRendererCollide;
    engine::Vec3 initialPosition;
    float dragDistance = 10;
    bool isDragging = false;
    std::string sourceSpriteName;

    void update() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onContactEnter(engine::Collider2D& other) override { contact(other); }
    void onContactStay(engine::Collider2D& other) override { contact(other); }
    void onContactExit(engine::Collider2D& other) override;

private:
    void contact(engine::Collider2D& other);
    void release();
};

/// The name a sprite has in its art folder ("fish" for "peg_puzzle/fish"): holes are named so.
std::string pegSpriteName(const engine::Sprite* sprite);

}  // namespace activities
