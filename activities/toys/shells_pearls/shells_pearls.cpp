/*
 * A find passes along a chain of taps. Tapping an open small shell whose pearl shows makes the
 * manager raise a big shell; that shell counts its own taps and at the breaking one calls the
 * manager back, whose routine shows the find and flies it into the panel. isPearlShowing is set
 * when the big shell is called and cleared as the overlay starts to fade, which keeps the small
 * shells out meanwhile. objectCount is both the number of finds filed and the index of the next
 * slot and picture.
 */
#include "activities/toys/shells_pearls/shells_pearls.h"

#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "shell/effects.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using shell::AnimHelperCS;

// ---- SubShellManager ----

SubShellManager* SubShellManager::Instance = nullptr;

void SubShellManager::awake() {
    Instance = this;
}

void SubShellManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SubShellManager::start() {
    shell::enableTouch();
    shell::playSound(HintAudio);
    // The resting places are recorded before the first find, because SupObjectGoToPlace moves the
    // slot itself to the middle and presentFind needs a place to send it back to.
    for (const auto& slot : PanelSprites) {
        if (slot) PanelSpritesPosition.push_back(slot->transform().position().xy());
    }
    if (!ShellsList.empty()) {
        int i = engine().random().range(0, static_cast<int>(ShellsList.size()));
        if (const auto& shell = ShellsList[static_cast<size_t>(i)])
            shell::showPressHandHint(shell->transform().position());
    }
    initLevel();
}

// Runs from start and again, by name, 1 s after a full panel. Shuffling the whole picture list and
// returning to index 0 picks the new set; the zero scale hides the slots until presentFind grows
// them.
void SubShellManager::initLevel() {
    objectCount = 0;
    shell::MathHelperCS::Shuffle(shellObjSprites, engine().random());
    shell::enableTouch();
    for (const auto& slot : PanelSprites) {
        if (slot) slot->transform().localScale = {0, 0, 0};
    }
}

void SubShellManager::OpenShell(Vec2 pos) {
    isPearlShowing = true;
    if (PearlPrefab) {
        GameObject& pearl = world().instantiate(PearlPrefab);
        if (auto* big = pearl.getComponent<SubPearlCS>()) big->InitEffect(pos);
    } else {
        engine().log().error("SubShellManager: the screen gives no big shell template");
    }
    ShowDarkBG();
}

void SubShellManager::ShowDarkBG() {
    if (DarkBg) engine().tweens().color(DarkBg, {0, 0, 0, 0.4f}, 1);
}

void SubShellManager::HideDarkBG() {
    if (DarkBg) engine().tweens().color(DarkBg, {0, 0, 0, 0}, 1);
    isPearlShowing = false;
}

void SubShellManager::SupObjectGoToPlace() {
    // Touch stays off until presentFind turns it on again, so no second find can start while
    // objectCount still points at this slot.
    shell::disableTouch();
    const auto n = static_cast<size_t>(objectCount);
    // A set is as long as the panel; with fewer slots or pictures the find has nowhere to go,
    // and the shells must not stay blocked behind it.
    if (n >= PanelSprites.size() || !PanelSprites[n] || n >= shellObjSprites.size() ||
        n >= PanelSpritesPosition.size()) {
        engine().log().error("SubShellManager: the screen needs five panel slots and pictures");
        HideDarkBG();
        shell::enableTouch();
        return;
    }
    GameObject& slot = *PanelSprites[n];
    slot.transform().setPosition({0, 0, 0});
    if (auto* picture = slot.getComponent<engine::SpriteRenderer>())
        picture->sprite = shellObjSprites[n];
    startRoutine(presentFind());
}

engine::Routine SubShellManager::presentFind() {
    const auto n = static_cast<size_t>(objectCount);
    engine::Ref<GameObject> slot = PanelSprites[n];

    AnimHelperCS::scaleAnim(slot->transform(), {1, 1, 1}, 1);
    shell::showEventParticle(slot->transform().position());
    shell::playParticleSounds();
    co_await engine::seconds(1.5);

    if (slot) {
        Vec2 home = PanelSpritesPosition[n];
        AnimHelperCS::moveAnim(slot->transform(), {home.x, home.y, 0}, 1);
        const auto* picture = slot->getComponent<engine::SpriteRenderer>();
        Vec2 size = picture && picture->sprite ? picture->sprite->size() : Vec2{1.5f, 1.5f};
        // The longer side is brought to 1.5 units and the other follows in proportion: a 3 by 2
        // picture gets scale 0.5 and becomes 1.5 by 1. Without a picture the assumed size gives
        // scale 1.
        float longer = size.x > size.y ? size.x : size.y;
        AnimHelperCS::scaleAnim(slot->transform(), {1.5f / longer, 1.5f / longer, 0}, 1);
    }
    co_await engine::seconds(1);

    if (slot) shell::showEventParticle(slot->transform().position());
    shell::playParticleSounds();
    // This comes about 2.5 s after the seventh tap, when the big shell is already gone: it waits 1
    // s, slides off for 1 s and is destroyed.
    HideDarkBG();
    co_await engine::seconds(0.5);

    shell::enableTouch();
    objectCount += 1;
    // Touch goes off again until initLevel restores it. The 1 s delay matches the shrinking of the
    // slots, so the reset does not cut that animation short.
    if (objectCount == 5) {
        shell::disableTouch();
        shell::playAppreciationSounds();
        shell::playParticleSounds();
        shell::showFullScreenParticle();
        for (const auto& s : PanelSprites) {
            if (s) AnimHelperCS::scaleAnim(s->transform(), {0, 0, 0}, 1);
        }
        invoke("initLevel", 1);
    }
}

// ---- SubShellCS ----

void SubShellCS::start() {
    invoke("ShellIdleAnim", engine().random().range(2.f, 5.f));
}

// Schedules itself again even when the wobble is skipped for an open shell; otherwise one skipped
// turn would end the wobbling for good.
void SubShellCS::ShellIdleAnim() {
    if (!isShellOpen && anim) {
        anim->stop();
        anim->play("ShellIdle");
    }
    invoke("ShellIdleAnim", engine().random().range(2.f, 5.f));
}

void SubShellCS::onPointerDown() {
    SubShellManager* manager = SubShellManager::Instance;
    if (shell::checkBackTouch() || (manager && manager->isPearlShowing)) return;
    shell::hideHandHint();
    if (!isShellOpen) {
        isShellOpen = true;
        if (anim) {
            anim->stop();
            anim->play("ShellOpen");
        }
        shell::playTapSounds();
        // The draw is 0 to 9, and 0 or 1 shows the pearl. The delayed hidePearl closes the shell
        // with or without one.
        if (engine().random().range(0, 10) < 2) showPearl();
        invoke("hidePearl", 2);
    } else if (isPearlVisiable) {
        // Closing first resets both flags, so the small shell can be opened anew later. Only the
        // renderer is switched off, so the pearl's position can still be read.
        hidePearl();
        if (manager && sRPearl) manager->OpenShell(sRPearl->transform().position().xy());
    }
}

void SubShellCS::showPearl() {
    isPearlVisiable = true;
    if (sRPearl) sRPearl->setEnabled(true);
}

void SubShellCS::hidePearl() {
    if (sRPearl) sRPearl->setEnabled(false);
    if (anim) anim->play("ShellIdle");
    isPearlVisiable = false;
    isShellOpen = false;
}

// ---- SubPearlCS ----

void SubPearlCS::awake() {
    transform().localScale = {0, 0, 0};
}

// The flight, the growth and the wait for DisableAnim last 1 s alike, so taps begin to count when
// the shell stands still; change the three together.
void SubPearlCS::InitEffect(Vec2 place) {
    isAnimRunning = true;
    transform().localScale = {0, 0, 0};
    transform().setPosition({place.x, place.y, 0});
    auto& tw = engine().tweens();
    tw.move(gameObject(), {0, 0, 0}, 1);
    tw.scale(gameObject(), Vec3{1, 1, 0}, 1);
    invoke("DisableAnim", 1);
}

void SubPearlCS::DisableAnim() {
    isAnimRunning = false;
    SubShellManager* manager = SubShellManager::Instance;
    // The flag sits on the manager because every big shell is a new object and could not remember
    // an earlier hint.
    if (manager && !manager->HandHint) {
        manager->HandHint = true;
        shell::showPressHandHint(transform().position());
    }
}

void SubPearlCS::update() {
    // A degree a frame, not a speed: the light turns faster on a faster display.
    if (Rays) Rays->transform().localEulerAngles.z += 1;
}

void SubPearlCS::onPointerDown() {
    if (shell::checkBackTouch() || isAnimRunning) return;
    shell::hideHandHint();
    crackCount += 1;
    SubShellManager* manager = SubShellManager::Instance;
    // The count has already gone up, so it is the stage's index: the third tap shows
    // PearlSpriteList[3]. If the list is too short the picture stays, but taps still count.
    if (crackCount <= 6) {
        if (MidShell && static_cast<size_t>(crackCount) < PearlSpriteList.size())
            MidShell->sprite = PearlSpriteList[static_cast<size_t>(crackCount)];
    } else if (crackCount == 7) {
        auto& tw = engine().tweens();
        if (MidShell) MidShell->setEnabled(false);
        if (LeftShell) {
            LeftShell->setEnabled(true);
            tw.move(LeftShell->gameObject(), {-2.59f, -1.73f, 0}, 1);
        }
        if (RightShell) {
            RightShell->setEnabled(true);
            tw.move(RightShell->gameObject(), {2.59f, -1.73f, 0}, 1);
        }
        if (auto* circle = gameObject().getComponent<engine::CircleCollider2D>())
            circle->setEnabled(false);
        if (manager) manager->SupObjectGoToPlace();
        invoke("PearlHide", 1);
    }
    if (manager && !manager->CrackSound.empty()) {
        int i = engine().random().range(0, static_cast<int>(manager->CrackSound.size()));
        shell::playSound(manager->CrackSound[static_cast<size_t>(i)]);
    }
}

void SubPearlCS::PearlHide() {
    engine().tweens().move(gameObject(), {-10, 0, 0}, 1);
    invoke("objDestory", 1);
}

void SubPearlCS::objDestory() {
    world().destroy(gameObject());
}

}  // namespace activities
