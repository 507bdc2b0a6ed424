// Hints for young players: a hand that presses on a spot, slides from a piece to its target or
// there and back, and a bobbing arrow. The service keeps at most one hand and one arrow of its
// own; activities may also drive a hand placed in their screen.
#pragma once

#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"

namespace shell {

class HandHint : public engine::Script<HandHint> {
public:
    engine::Ref<engine::SpriteRenderer> sREffect;
    engine::Ref<engine::Animator> animCtrl;

    void ShowPressHint(engine::Vec3 position);
    void OneWayHint(engine::Vec3 startPos, engine::Vec3 endPos);
    void TwoWayHint(engine::Vec3 startPos, engine::Vec3 endPos);
    void HideHandHint();
    /// Parks the hand outside the play area: its motion stops, its animation goes on.
    void HideHandHintOutOfScreen();

private:
    void play(const char* state);
};

class ArrowHintCS : public engine::Script<ArrowHintCS> {
public:
    void ArrowHint(engine::Vec3 position);
    void HideArrowHint();
};

class HintHelperCS : public engine::Script<HintHelperCS> {
public:
    static HintHelperCS* instance;

    engine::Template HandHintPrefab;
    engine::Ref<engine::GameObject> pressHandHint;
    engine::Ref<engine::GameObject> HandHint;
    engine::Template ArrowHintPrefab;
    engine::Ref<engine::GameObject> ArrowHint;
    std::vector<engine::Ref<engine::GameObject>> ArrowHintList;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void showPressHandHint(engine::Vec2 position) { showPressHandHint(engine::Vec3(position)); }
    void showPressHandHint(engine::Vec3 position);
    void showOneWayHandHint(engine::Vec3 startPos, engine::Vec3 endPos);
    void showTwoWayHandHint(engine::Vec3 startPos, engine::Vec3 endPos);
    void hideHandHint();
    void ShowArrowHint(engine::Vec3 position);
    void hideArrowHint();
    void ShowMultiArrowHint(int index, engine::Vec3 position);
    void hideMultiArrowHint(int index);
    void HideAllHints();

private:
    shell::HandHint* newHand();
    ArrowHintCS* newArrow(engine::Ref<engine::GameObject>& slot);
};

}  // namespace shell
