// The way out of a screen: the back button and the device's back key, and the more-apps button,
// on the activity menu and every activity screen. On the menu back returns to the title screen;
// on an activity it opens the exit popup, whose yes returns to the menu and no closes it.
#pragma once

#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"

namespace shell {

class UiManager : public engine::Script<UiManager> {
public:
    /// The more-apps button's object, which pulses.
    engine::Ref<engine::GameObject> MoreBtnAnimate;

    void start() override;
    /// The back key counts for every frame it is held; the open popup stops the repeats.
    void update() override;
    void BackBtn();
    void MoreBtn();
};

class ExitPopScript : public engine::Script<ExitPopScript> {
public:
    engine::Ref<engine::BoxCollider2D> col1;
    engine::Ref<engine::Animator> animation1;
    engine::Ref<engine::GameObject> tapObj;
    engine::Ref<engine::Button> btn_Yes;
    engine::Ref<engine::Button> btn_No;
    engine::Ref<engine::Button> btn_More;

    ExitPopScript();
    void start() override;
    void EnableEntryAnimator();
    void idleEffect();
    void yesBtn();
    void noBtn();
    void MoreBtn();

private:
    void pressAnimation(const engine::Ref<engine::Button>& button);
};

}  // namespace shell
