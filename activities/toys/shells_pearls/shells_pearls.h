// The shells and pearls: small shells on the sea bed open when tapped, and now and then one holds
// a pearl. The pearl brings up a big shell that seven taps crack open; what it hid is shown large
// and filed in a panel of five, and a full panel is cheered and emptied for a new set.
#pragma once

#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's one manager: the set of five finds, the big shell's arrival, the dark overlay
/// and the flight of every find into its slot.
class SubShellManager : public engine::Script<SubShellManager> {
public:
    /// The manager of the screen that is up; empty once that screen is gone.
    static SubShellManager* Instance;

    /// The panel's slots, each drawing one find; slot i takes the (i + 1)-th of a set.
    std::vector<engine::Ref<engine::GameObject>> PanelSprites;
    std::vector<engine::Ref<engine::GameObject>> ShellsList;
    /// The hidden things; the first five after each shuffle make a set.
    std::vector<const engine::Sprite*> shellObjSprites;
    std::vector<engine::Vec2> PanelSpritesPosition;
    std::vector<const engine::AudioClip*> CrackSound;
    const engine::AudioClip* HintAudio = nullptr;
    engine::Ref<engine::SpriteRenderer> DarkBg;
    /// The big shell, carrying a `SubPearlCS`.
    engine::Template PearlPrefab;
    /// A big shell or a find is on show: the small shells wait.
    bool isPearlShowing = false;
    int objectCount = 0;
    /// The hand has pointed at a big shell once on this visit.
    bool HandHint = false;

    SubShellManager() { bind("initLevel", &SubShellManager::initLevel); }

    void awake() override;
    void start() override;
    void onDestroy() override;

    void initLevel();
    /// Brings a big shell up from the pearl at `pos`.
    void OpenShell(engine::Vec2 pos);
    void SupObjectGoToPlace();
    void ShowDarkBG();
    void HideDarkBG();

private:
    engine::Routine presentFind();
};

/// One small shell on the sea bed: it wobbles now and then, opens for 2 s when tapped and two
/// times in ten shows a pearl, which brings up the big shell when tapped in time.
class SubShellCS : public engine::Script<SubShellCS> {
public:
    engine::Ref<engine::SpriteRenderer> SRShell;
    engine::Ref<engine::SpriteRenderer> sRPearl;
    bool isPearlVisiable = false;
    /// States "ShellIdle" (a closed wobble) and "ShellOpen".
    engine::Ref<engine::Animator> anim;

    SubShellCS() {
        bind("ShellIdleAnim", &SubShellCS::ShellIdleAnim);
        bind("hidePearl", &SubShellCS::hidePearl);
    }

    void start() override;
    void onPointerDown() override;

    void showPearl();
    void hidePearl();
    void ShellIdleAnim();

    bool shellOpen() const { return isShellOpen; }

private:
    bool isShellOpen = false;
};

/// The big shell: it flies up from the pearl, cracks a stage further at every tap and breaks in
/// two at the seventh, letting its find out.
class SubPearlCS : public engine::Script<SubPearlCS> {
public:
    /// [0] the whole shell, [1] to [6] its crack stages.
    std::vector<const engine::Sprite*> PearlSpriteList;
    engine::Ref<engine::SpriteRenderer> Rays;
    engine::Ref<engine::SpriteRenderer> LeftShell;
    engine::Ref<engine::SpriteRenderer> RightShell;
    engine::Ref<engine::SpriteRenderer> MidShell;
    int crackCount = 0;
    /// Still on its way up; taps are ignored.
    bool isAnimRunning = false;

    SubPearlCS() {
        bind("DisableAnim", &SubPearlCS::DisableAnim);
        bind("PearlHide", &SubPearlCS::PearlHide);
        bind("objDestory", &SubPearlCS::objDestory);
    }

    void awake() override;
    void update() override;
    void onPointerDown() override;

    void InitEffect(engine::Vec2 place);
    void DisableAnim();
    void PearlHide();
    void objDestory();
};

}  // namespace activities
