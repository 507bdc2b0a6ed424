// The road from the start of the app to an activity: the loading screen, the title screen and the
// activity menu.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {
class Slider;
class ScrollRect;
class BoxCollider2D;
}  // namespace engine

namespace shell {

/// The loading screen: fills a progress slider, then loads the title screen.
class StartScreenCS : public engine::Script<StartScreenCS> {
public:
    engine::Ref<engine::Slider> slider;

    StartScreenCS() { bind("sliderValue", &StartScreenCS::sliderValue); }
    void start() override;
    void sliderValue();
    /// The slider's value-changed handler.
    void RedirectFunc(float value);
};

/// The title screen: entry animation, title voice, and the play button.
class MainScreen : public engine::Script<MainScreen> {
public:
    engine::Ref<engine::BoxCollider2D> col1;
    engine::Ref<engine::Animator> animation1;
    engine::Template prefabEvent;
    const engine::AudioClip* playSnd = nullptr;
    const engine::AudioClip* titleSnd = nullptr;

    MainScreen();
    void start() override;
    void update() override;
    void EnableEntryAnimator();
    void idleEffect();
    void playTitleSnd();
    void redirToLevels();
};

/// Scene names of the activities by their menu number (1 to 19); empty for any other number.
std::string activitySceneName(int index);

/// The activity menu: the scroll list of nineteen buttons, their wobble and the choice.
class LevelScreenCS : public engine::Script<LevelScreenCS> {
public:
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    float scroll = 0;
    std::vector<engine::Ref<engine::Animator>> LevelBtns;
    std::vector<std::string> AnimName;
    const engine::AudioClip* HintSound = nullptr;

    LevelScreenCS() { bind("AnimBtns", &LevelScreenCS::AnimBtns); }
    void start() override;
    void update() override;
    void Redirect(int index);
    void AnimBtns();
};

}  // namespace shell
