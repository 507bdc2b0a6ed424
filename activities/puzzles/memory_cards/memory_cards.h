// The memory cards: eight cards hide four pictures, two of each. Every level opens with a show of
// the pictures and a deal to shuffled places; the child then turns two cards at a time.
#pragma once

#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"

namespace engine {
class Slider;
}

namespace activities {

/// The screen's one manager: the level, the deal, the pair check, the progress and the hint.
class CardManager : public engine::Script<CardManager> {
public:
    /// The manager of the screen that is up; empty once that screen is gone.
    static CardManager* Instance;

    std::vector<const engine::Sprite*> cardSprites;
    std::vector<engine::Ref<engine::GameObject>> cardGObj;
    std::vector<engine::Vec2> cardPos;
    engine::Ref<engine::GameObject> Selected1;
    engine::Ref<engine::GameObject> Selected2;
    bool EnableTouch = false;
    std::vector<const engine::Sprite*> selectedSprites;
    engine::Ref<engine::Slider> slider;
    int count = 0;
    const engine::AudioClip* cardFlip = nullptr;
    bool hintShow = true;
    int hintIndex = 0;
    int hintObj1 = 0;
    int hintObj2 = 0;
    const engine::AudioClip* HintSound = nullptr;

    CardManager() { bind("GenerateLevel", &CardManager::GenerateLevel); }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void GenerateLevel();
    engine::Routine AnimateCards();
    /// Takes a card that has just been opened; the second one of an attempt is compared with
    /// the first.
    void ManageObjects(engine::GameObject& card);
    engine::Routine EnableTouchFunc(bool status, float delayTime);
    void ShowHint();
};

/// One card: takes the taps, turns about its y axis and shows the side that faces the child.
class CardCS : public engine::Script<CardCS> {
public:
    engine::Ref<engine::BoxCollider2D> bC2d;
    bool flipped = false;
    engine::Ref<engine::SpriteRenderer> sRObject;
    engine::Ref<engine::SpriteRenderer> sRCard;
    engine::Ref<engine::SpriteRenderer> sRCardBack;

    CardCS() { bind("CheckCard", &CardCS::CheckCard); }

    void update() override;
    void onPointerDown() override;

    void flipCard(bool open);
    void CheckCard();
};

}  // namespace activities
