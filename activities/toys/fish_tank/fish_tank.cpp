/*
 * Keeps the belts moving and deals out the shadows of a matching game. The start fills the belts
 * and then sets the first shadow, in that order, because the shadow reads the list of mirrored
 * fish that filling the belts leaves behind. Dragging comes in through the FishGame overrides,
 * which share pickedObject and DummyObj: picking, copying, then resetting. Spawnindex carries the
 * progress from shadow to shadow and finally triggers the reload.
 */
#include "activities/toys/fish_tank/fish_tank.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/engine/engine.h"
#include "shell/data_manager.h"
#include "shell/effects.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;

MermaidTankCS* MermaidTankCS::Instance = nullptr;

void MermaidTankCS::awake() {
    Instance = this;
    registerGame();
}

void MermaidTankCS::onDestroy() {
    // A newer manager may already have put itself here, and its entry must survive this one's end.
    if (Instance == this) Instance = nullptr;
    unregisterGame();
}

void MermaidTankCS::start() {
    if (shell::DataManager::instance) shell::DataManager::instance->TouchedEnabled = true;
    SpawnMoveObjects();
    SpawnShadowObject();
    shell::playSound(HintAudio);
}

void MermaidTankCS::SpawnShadowObject() {
    // Spawnindex already names the next shadow, so it reads 18 only once shadows 0 to 17 have been
    // made. Touch goes off for the two seconds until the reload; start() turns it on again.
    if (Spawnindex >= 18) {
        shell::showFullScreenParticle();
        shell::playParticleSounds();
        if (shell::DataManager::instance) shell::DataManager::instance->TouchedEnabled = false;
        invoke("restartLevel", 2);
        return;
    }
    if (!SpawnObject) {
        engine().log().error("MermaidTankCS: the screen gives no fish");
        return;
    }
    GameObject& shadow = world().instantiate(SpawnObject);
    ShadowObject = &shadow;
    shadow.transform().setPosition({-1.63f, -3.69f, 0});
    auto* fish = shadow.getComponent<ShadowMatchFish>();
    if (fish) {
        fish->setIndex(Spawnindex);
        Spawnindex += 1;
        fish->ObjectType = ShadowMatchFish::kShadow;
    }
    // This drives the belts, not the shadow: from 1 it reaches 1.1 with the first shadow and 2.8
    // with the eighteenth.
    speed += 0.1f;
    fitToSize(shadow);
    if (fish && fish->sR &&
        std::find(FlipIndex.begin(), FlipIndex.end(), fish->selectedIndex) != FlipIndex.end())
        fish->sR->flipX = true;
}

void MermaidTankCS::SpawnMoveObjects() {
    if (!SpawnObject) return;
    std::vector<int> list(18);
    std::iota(list.begin(), list.end(), 0);
    // A shuffled run of 0 to 17 holds each number once, so a shadow has exactly one partner on the
    // belts.
    shell::MathHelperCS::Shuffle(list, engine().random());
    for (int k = 0; k < 18; ++k) {
        GameObject& o = world().instantiate(SpawnObject);
        auto* fish = o.getComponent<ShadowMatchFish>();
        if (fish) {
            fish->setIndex(list[static_cast<size_t>(k)]);
            fish->playAnimation();
            fish->ObjectType = ShadowMatchFish::kSwimming;
            if (fish->sR) fish->sR->sortingOrder = 20;
        }
        MovingObjects.push_back(&o);
        fitToSize(o);
        if (k >= 6 && k <= 11) {
            if (fish && fish->sR) fish->sR->flipX = true;
            FlipIndex.push_back(list[static_cast<size_t>(k)]);
        }
        // Column k % 6 and row k / 6: k = 8 lands at x = -7.5 + 3 * 2 = -1.5, y = 2.1.
        o.transform().setPosition(
            {-7.5f + 3.0f * static_cast<float>(k % 6), 2.1f * static_cast<float>(k / 6), 0});
    }
}

void MermaidTankCS::MoveObjects() {
    const float step = speed * engine().time().deltaTime();
    for (size_t i = 0; i < MovingObjects.size(); ++i) {
        GameObject* fish = MovingObjects[i].get();
        // Empty entries are skipped rather than erased, since the index decides a fish's
        // direction.
        if (!fish) continue;
        engine::Transform& t = fish->transform();
        engine::Vec3 p = t.position();
        if (i >= 6 && i <= 11) {
            // The jump of 18 units equals six fish 3 units apart, so a returning fish joins one
            // gap behind the last.
            if (p.x <= -10.5f) p = {7.5f, p.y, 0};
            p.x -= step;
        } else {
            if (p.x >= 10.5f) p = {-7.5f, p.y, 0};
            p.x += step;
        }
        t.setPosition(p);
    }
}

void MermaidTankCS::CreateDummy() {
    if (!pickedObject) return;
    GameObject& copy = world().instantiate(*pickedObject);
    copy.transform().setPosition(pickedObject->transform().position());
    DummyObj = &copy;
    auto* picked = pickedObject->getComponent<ShadowMatchFish>();
    if (auto* fish = copy.getComponent<ShadowMatchFish>()) {
        fish->ObjectType = ShadowMatchFish::kDraggedCopy;
        fish->selectedIndex = picked ? picked->selectedIndex : fish->selectedIndex;
        // A copied animator starts over from its first state, which is fish 0's: told which
        // fish it is, the copy swims as the fish it was taken from.
        fish->playAnimation();
    }
    // Zero scale hides the original while it keeps moving along its belt, as MoveObjects changes
    // only positions. It comes after the copy is made; resetDummy() brings the fish back through
    // fitToSize().
    pickedObject->transform().localScale = {0, 0, 0};
}

void MermaidTankCS::resetDummy() {
    if (DummyObj) world().destroy(*DummyObj);
    setSprite(1);
    if (pickedObject) fitToSize(*pickedObject);
}

void MermaidTankCS::setSprite(int type) {
    if (type < 0) return;
    const size_t i = static_cast<size_t>(type);
    const int64_t frame = engine().time().frameCount();
    if (type == 0) matchFrame_ = frame;
    // A match and its release come in one frame; the match is what the child should see.
    const bool keepMatchFace = type == 1 && matchFrame_ == frame;
    // Only the picture is held back here; the release sound below still plays after a match.
    if (MermaidSprite && i < MermaidSprites.size() && !keepMatchFace)
        MermaidSprite->sprite = MermaidSprites[i];
    if (i < MermaidSound.size()) shell::playSound(MermaidSound[i]);
}

void MermaidTankCS::playFishSound() {
    if (fishsound.empty()) return;
    shell::playSound(fishsound[static_cast<size_t>(
        engine().random().range(0, static_cast<int>(fishsound.size())))]);
}

void MermaidTankCS::restartLevel() {
    engine().loadScreen("MermaidTankView");
}

void MermaidTankCS::fitToSize(GameObject& fish) {
    auto* sr = fish.getComponent<engine::SpriteRenderer>();
    if (!sr || !sr->sprite) return;
    engine::Vec2 size = sr->sprite->size();
    float longer = size.x > size.y ? size.x : size.y;
    if (longer <= 0) return;
    // A 4 by 2 picture gets the scale 2 / 4 = 0.5 and so shows as 2 by 1.
    fish.transform().localScale = {2 / longer, 2 / longer, 0};
}

}  // namespace activities
