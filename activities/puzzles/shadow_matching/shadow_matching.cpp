/*
 * Runs level after level. A coroutine draws four different fish numbers and sends in one shadow
 * for each, a second apart, then hands over to the method that brings in the live fish. Each call
 * of that method uses up one number from FishIndex; a call that finds the list empty removes the
 * shadows and starts the coroutine again.
 */
#include "activities/puzzles/shadow_matching/shadow_matching.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;

ShadowPuzzleManager* ShadowPuzzleManager::Instance = nullptr;

void ShadowPuzzleManager::awake() {
    Instance = this;
    registerGame();
}

void ShadowPuzzleManager::onDestroy() {
    // A newer manager may already have put itself in Instance from its own awake, and that pointer
    // must survive the end of this one.
    if (Instance == this) Instance = nullptr;
    unregisterGame();
}

void ShadowPuzzleManager::start() {
    startRoutine(GenerateLevel());
}

void ShadowPuzzleManager::StartLevel() {
    startRoutine(GenerateLevel());
}

engine::Routine ShadowPuzzleManager::GenerateLevel() {
    co_await engine::seconds(0.5);
    if (!FishPrefab || posOutSide.size() < 4 || posInSide.size() < 4) {
        engine().log().error(
            "ShadowPuzzleManager: the screen needs a fish and 4 places in and out");
        co_return;
    }
    engine::Random& random = engine().random();
    FishIndex.clear();
    for (int n = 0; n < 4; ++n) {
        int fish = random.range(0, 18);
        // The upper bound of range is left out, so numbers run from 0 to 17. A repeat is drawn
        // again: after 5 and 9, another 5 is thrown away.
        while (std::find(FishIndex.begin(), FishIndex.end(), fish) != FishIndex.end())
            fish = random.range(0, 18);
        FishIndex.push_back(fish);
    }
    for (size_t i = 0; i < 4; ++i) {
        engine().log().info("Obj" + std::to_string(i) + " " + std::to_string(FishIndex[i]));
        GameObject& shadow = world().instantiate(FishPrefab);
        if (auto* fish = shadow.getComponent<ShadowMatchFish>()) {
            fish->selectedIndex = FishIndex[i];
            fish->setSprite();
            fish->ObjectType = ShadowMatchFish::kShadow;
            if (fish->sR) fish->sR->sortingOrder = 10;
            shadow.transform().setPosition(engine::Vec3(posOutSide[i]));
            shell::playToolBackToPlaceSounds();
            fish->GoToPlace(posInSide[i]);
        }
        FishShadow.push_back(&shadow);
        co_await engine::seconds(1);
    }
    SpawnMatchObject();
}

void ShadowPuzzleManager::SpawnMatchObject() {
    if (FishIndex.empty()) {
        for (const auto& shadow : FishShadow) {
            if (shadow) world().destroy(*shadow);
        }
        // GenerateLevel just appends to this list, so the old entries have to go before it runs or
        // they would pile up.
        FishShadow.clear();
        startRoutine(GenerateLevel());
        return;
    }
    size_t k = static_cast<size_t>(engine().random().range(0, static_cast<int>(FishIndex.size())));
    GameObject& o = world().instantiate(FishPrefab);
    engine().log().info("FishIndex   " + std::to_string(FishIndex[k]));
    if (auto* fish = o.getComponent<ShadowMatchFish>()) {
        fish->selectedIndex = FishIndex[k];
        fish->setSprite();
        fish->playAnimation();
        fish->ObjectType = ShadowMatchFish::kDraggable;
        // Far off to the left: half the screen's width in pixels, taken as world units.
        int halfWidth = static_cast<int>(engine().input().screenSize().x) / 2;
        // A screen 1080 pixels wide starts the fish at x = -540.
        o.transform().setPosition({static_cast<float>(-halfWidth), 0, 0});
        fish->GoToPlace({0, 0});
    }
    // From here the two lists are out of step: with numbers 3, 8, 11, 2 and k = 1, FishIndex
    // becomes 3, 11, 2 while FishShadow[1] is still the shadow of 8.
    FishIndex.erase(FishIndex.begin() + static_cast<std::ptrdiff_t>(k));
    if (isHintShow) {
        isHintShow = false;
        // On the first call the shadows are still in step with the fish numbers.
        if (k < FishShadow.size() && FishShadow[k]) hintpos = FishShadow[k]->transform().position();
        invoke("invokeHint", 1);
    }
}

void ShadowPuzzleManager::playFishSound() {
    if (fishsound.empty()) return;
    shell::playSound(fishsound[static_cast<size_t>(
        engine().random().range(0, static_cast<int>(fishsound.size())))]);
}

void ShadowPuzzleManager::invokeHint() {
    shell::showOneWayHandHint({0, 0, 0}, hintpos);
}

}  // namespace activities
