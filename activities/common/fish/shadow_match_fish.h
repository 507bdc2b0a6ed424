// The fish component, on every fish of the games that swim fish: one fish number shown as a
// still dark shadow or as the live animated fish, the drag of a fish onto the shadow of the same
// fish, and the animated emoji of the chat.
//
// Who uses which role (`ObjectType`):
//   0    a shadow, the target of a drop         shadow matching, fish tank
//   1    the fish the child drags to a shadow   shadow matching
//   2    the dragged copy of a swimming fish    fish tank
//   3    a fish swimming in a belt              fish tank
//   100  a matched shadow, out of play          shadow matching, fish tank
// Roles 2 and 3 and the shorter shrink `HideAnim2` are the fish tank's: the press on a swimming
// fish, the copy that follows the finger and its drop test, each calling the tank's manager
// through `FishGame`.
// The emoji chat uses no role: only `playAnimEmoji`, on the emoji of a chat bubble.
#pragma once

#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/assets.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's manager as its fish see it: the shadow matching's `ShadowPuzzleManager`, the fish
/// tank's `MermaidTankCS`. The manager registers itself while it lives, as those managers do as
/// their class's `Instance`; the fish asks it for what the game does on a match.
class FishGame {
public:
    /// The game of the screen that is up; null on a screen without one (the emoji chat).
    static FishGame* current;

    virtual ~FishGame() = default;

    /// One of the game's fish sounds, on every match.
    virtual void playFishSound() = 0;
    /// The bubbles shown where a shadow was matched.
    virtual const engine::Template& particleBubble() const = 0;
    /// A matched shadow has shrunk away (`HideAnim`): the next fish or the next level.
    virtual void SpawnMatchObject() {}

    // The fish tank's side: its swimming fish and the copy the child drags.
    /// The swimming fish the child pressed, kept as the game's `pickedObject`.
    virtual void setPickedObject(engine::GameObject& /*fish*/) {}
    /// A copy of the picked fish to drag, while the fish itself vanishes from its belt.
    virtual void CreateDummy() {}
    /// The dragged copy was let go: it goes, and the picked fish is back on its belt.
    virtual void resetDummy() {}
    /// The mermaid's face and sound `type`: 0 on a match, 1 on every release.
    virtual void setSprite(int /*type*/) {}
    /// A matched shadow has shrunk away (`HideAnim2`): the next shadow, or the celebration.
    virtual void SpawnShadowObject() {}

protected:
    void registerGame() { current = this; }
    void unregisterGame() {
        if (current == this) current = nullptr;
    }
};

class ShadowMatchFish : public engine::Script<ShadowMatchFish> {
public:
    static constexpr int kShadow = 0;
    static constexpr int kDraggable = 1;
    static constexpr int kDraggedCopy = 2;
    static constexpr int kSwimming = 3;
    static constexpr int kMatched = 100;

    /// The fish number: index into `FishImg` and the number in the state "FishAnim N".
    int selectedIndex = 0;
    /// One sprite per fish number (template data).
    std::vector<const engine::Sprite*> FishImg;
    /// States "FishAnim N" for every fish number (and "EmojiAnim N" on the chat's emoji);
    /// disabled in the template, so a shadow keeps still until it comes alive.
    engine::Ref<engine::Animator> animCtrl;
    int ObjectType = kShadow;
    engine::Ref<engine::SpriteRenderer> sR;
    engine::Ref<engine::BoxCollider2D> c;
    /// True while the fish flies to its place or back: it cannot be taken.
    bool isTouchDisabled = false;
    /// True while the child holds the fish.
    bool isTouched = false;
    /// Where the fish was when it was picked up; a drop that is no match sends it back here.
    engine::Vec3 currentPosition;

    /// Fish `index` in the shadow look.
    void setIndex(int index);
    /// The shadow look: the fish's sprite in half-transparent black.
    void setSprite();
    /// The live look: a collider fitted to the sprite, the animator playing "FishAnim N".
    void playAnimation();
    /// The chat's emoji `index` (state "EmojiAnim index+1").
    void playAnimEmoji(int index);
    int getIndex() const { return selectedIndex; }
    /// The collider takes the size of the current sprite.
    void resetCollider();
    /// Flies to (place, 0) in 1 s; the fish cannot be taken meanwhile.
    void GoToPlace(engine::Vec2 place);
    /// Shrinks to nothing in 1 s, then the game brings what comes next.
    void HideAnim();
    /// Shrinks to nothing in 0.5 s, then the tank brings its next shadow.
    void HideAnim2();

    /// The dragged copy (role 2) follows the finger and goes back when it is let go.
    void update() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    // The contact pass runs before the pointer events of a frame, so in the frame of a release
    // the drop test sees the fish where the last drag left it, still held.
    void onContactEnter(engine::Collider2D& other) override { dropTest(other); }
    void onContactStay(engine::Collider2D& other) override { dropTest(other); }

private:
    void dropTest(engine::Collider2D& other);
    void dropCopyTest(engine::Collider2D& other);
    /// Under the finger: the pointer's world point, z 0.
    void followPointer();
};

}  // namespace activities
