/*
 * Deals a three-part figure, flies the parts in and lets taps step each part through the animals
 * until all match the target. start() draws the figure and parks the parts off screen, and
 * shuffleParts() brings them back and opens input. From then on update() turns a tap into a part
 * number, advances that part's entry in cnt and hands over to changePrincessTexture(), which
 * redraws and checks for the win. isTouchDisable gates the taps before the fly-in and after a win.
 * A win reloads the screen, so start() deals again.
 */
#include "activities/puzzles/animal_match/animal_match.h"

#include <string>

#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/tween.h"
#include "shell/hints.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec3;

// ---- AnimalMatchScript ----

void AnimalMatchScript::start() {
    // Stays set if start() returns early below, so a screen with too little data takes no part
    // taps.
    isTouchDisable = true;
    uniqueNumbers.clear();
    finishedList.clear();
    hint = world().findInScreen<shell::HandHint>("HandHint");

    GenerateRandomList();
    // The draw below takes three parts and a target from the first two.
    if (WhiteSprtRnd.size() < 3 || finishedList.size() < 3) {
        engine().log().error("AnimalMatchScript: the screen needs 3 parts and at least 3 animals");
        return;
    }

    // The target is an animal already dealt to part 0 or 1, so one part matches from the outset.
    // If the deal is 4, 9, 2 and k is 1, the target is 9: part 0 needs five taps and part 2 seven.
    int k = engine().random().range(0, 2);
    if (auto* button = world().findInScreen<engine::SpriteRenderer>("BtnAnimal"))
        button->sprite = sprite(finishedList[k]);
    btnImgNo = finishedList[k];
    engine().log().info("rndm no " + std::to_string(btnImgNo));

    for (int i = 0; i < 3; ++i) {
        if (engine::SpriteRenderer* animal = animalOf(i)) animal->sprite = sprite(finishedList[i]);
        // cnt holds the animal each part shows now, not a number of taps.
        cnt[i] = finishedList[i];
        // The resting place must be read before the loop below moves the parts away, as the fly-in
        // returns to it.
        Vec3 at = WhiteSprtRnd[i] ? WhiteSprtRnd[i]->transform().position() : Vec3{};
        PosOriginal[i] = {at.x, at.y, 0};
        PosOutScreen[i] = {at.x, 12, 0};
    }
    // The middle part comes in from below, the outer two from above.
    PosOutScreen[1] = {PosOriginal[1].x, -12, 0};
    for (int i = 0; i < 3; ++i) {
        if (WhiteSprtRnd[i]) WhiteSprtRnd[i]->transform().setPosition(PosOutScreen[i]);
    }
    invoke("shuffleParts", 1);
}

void AnimalMatchScript::GenerateRandomList() {
    for (int i = 0; i < maxNum; ++i) uniqueNumbers.push_back(i);
    // Drawing without replacement makes a shuffle of 0 to maxNum - 1 with no repeats, so the three
    // parts start on different animals and the figure is never dealt already solved.
    for (int i = 0; i < maxNum; ++i) {
        int r = engine().random().range(0, static_cast<int>(uniqueNumbers.size()));
        finishedList.push_back(uniqueNumbers[r]);
        uniqueNumbers.erase(uniqueNumbers.begin() + r);
    }
}

void AnimalMatchScript::shuffleParts() {
    auto& tw = engine().tweens();
    for (int i = 0; i < 3; ++i) {
        if (!WhiteSprtRnd[i]) continue;
        GameObject& part = WhiteSprtRnd[i]->gameObject();
        engine::Ref<AnimalShareWindow> window = part.getComponent<AnimalShareWindow>();
        // The window's own update runs before the tweens of a frame; in flight it must follow
        // the move as it happens, or a sliver of the neighbouring share shows.
        auto fly = tw.move(part, PosOriginal[i], 1).onUpdate([window] {
            if (window) window->follow();
        });
        // The delays are 0.1, 0.3 and 0.5 seconds and each flight lasts 1, so the parts land at
        // about 1.1, 1.3 and 1.5. The hint at 1.6 follows the last landing.
        tw.sequence(this)
            .appendInterval(0.1f + 0.2f * static_cast<float>(i))
            .append(fly)
            .appendCallback([this] { isTouchDisable = false; });
    }
    invoke("showHint", 1.6f);
}

void AnimalMatchScript::showHint() {
    engine().settings().setInt("IsPrincessHintFirstTime", 1);
    if (hint) hint->ShowPressHint(PosOriginal[1]);
}

void AnimalMatchScript::ReloadScene() {
    engine().loadScreen("AnimalMatching");
}

void AnimalMatchScript::update() {
    // The back check stands first so that it still runs while part taps are disabled.
    if (shell::checkBackTouch() || isTouchDisable) return;
    const engine::Input& in = engine().input();
    if (!in.pointerDown()) return;
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) return;
    Vec3 point = cam->screenToWorld(in.pointerPosition(), in.screenSize());
    engine::Collider2D* hit = engine().physics().overlapPoint(point.xy());
    if (!hit) return;

    selectPieces = &hit->gameObject();
    int part = -1;
    // Parts are told apart by object name and the first match wins, so the names must differ. A
    // hit on another collider leaves part at -1 and is ignored.
    for (int i = 0; i < static_cast<int>(WhiteSprtRnd.size()); ++i) {
        if (WhiteSprtRnd[i] && WhiteSprtRnd[i]->gameObject().name == selectPieces->name) {
            part = i;
            break;
        }
    }
    if (part < 0) return;

    shell::playTapSounds();
    if (hint) hint->HideHandHintOutOfScreen();
    engine().log().info("Obj no " + std::to_string(part));
    whichPartTap = part;
    mousePosOffset = point;
    cnt[part] += 1;
    // Wraps 10 to 0, so a part tapped past the target needs ten more taps to return to it. The 11
    // is separate from maxNum and must change with it.
    if (cnt[part] == 11) cnt[part] = 0;
    changePrincessTexture(whichPartTap);
}

void AnimalMatchScript::changePrincessTexture(int whichPart) {
    if (engine::SpriteRenderer* animal = animalOf(whichPart))
        animal->sprite = sprite(cnt[whichPart]);
    // Praise for the tapped part alone; the tap that completes the figure triggers this and the
    // full celebration below.
    if (cnt[whichPart] == btnImgNo) {
        shell::playAppreciationSounds();
        if (prefbEvent) {
            GameObject& fx = world().instantiate(prefbEvent);
            fx.transform().setPosition(PosOriginal[whichPart]);
            fx.transform().localEulerAngles = {};
        }
    }
    if (cnt[0] == btnImgNo && cnt[1] == btnImgNo && cnt[2] == btnImgNo) {
        // Blocks taps for the two seconds before the reload, as another one would change the
        // finished figure.
        isTouchDisable = true;
        shell::playParticleSounds();
        if (prefbFull) {
            GameObject& fx = world().instantiate(prefbFull);
            fx.transform().setPosition(PosOriginal[1]);
            fx.transform().localEulerAngles = {};
        }
        invoke("ReloadScene", 2);
    }
}

engine::SpriteRenderer* AnimalMatchScript::animalOf(int part) const {
    if (part < 0 || part >= static_cast<int>(WhiteSprtRnd.size()) || !WhiteSprtRnd[part])
        return nullptr;
    // The animal is drawn by a child, so the part's own renderer is not the one returned.
    GameObject* child = WhiteSprtRnd[part]->gameObject().findChild("AnimalMatch1");
    return child ? child->getComponent<engine::SpriteRenderer>() : nullptr;
}

const engine::Sprite* AnimalMatchScript::sprite(int animal) const {
    // Parts cycle through eleven animals whatever the screen gives; a short list shows nothing
    // rather than reading past its end.
    if (animal < 0 || animal >= static_cast<int>(AnimalSprt.size())) return nullptr;
    return AnimalSprt[animal];
}

// ---- AnimalShareWindow ----

void AnimalShareWindow::follow() {
    if (!picture) return;
    Vec3 at = transform().position();
    // The window is in world units: a part at (1, 2) with a share of x -1, y -0.5, 2 wide and 1
    // high gives a window at (0, 1.5) of the same size. Only position is followed; the part's
    // scale and rotation do not enter.
    picture->clipRect = engine::Rect{at.x + share.x, at.y + share.y, share.w, share.h};
}

}  // namespace activities
