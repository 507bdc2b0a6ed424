// The shadow matching: four fish shadows swim into their places, then one live fish after another
// flies in to the middle, and the child drags each onto its own shadow, which comes alive and
// shrinks away. Four matches bring four new shadows, for as long as the screen is open.
#pragma once

#include <vector>

#include "activities/common/fish/shadow_match_fish.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's one manager: chooses the fish of a level, brings in the shadows and the fish,
/// shows the first-time hint and starts the next level.
class ShadowPuzzleManager : public engine::Script<ShadowPuzzleManager>, public FishGame {
public:
    /// The manager of the screen that is up; empty once that screen is gone.
    static ShadowPuzzleManager* Instance;

    /// The fish template, carrying a `ShadowMatchFish`.
    engine::Template FishPrefab;
    /// The shadows of the current level, in the order they came in.
    std::vector<engine::Ref<engine::GameObject>> FishShadow;
    /// The fish numbers of the level not yet brought in as a fish to drag.
    std::vector<int> FishIndex;
    /// Where shadow i starts, off the screen, and where it settles.
    std::vector<engine::Vec2> posOutSide;
    std::vector<engine::Vec2> posInSide;
    std::vector<const engine::AudioClip*> fishsound;
    engine::Template ParticleBubble;
    bool isHintShow = true;
    engine::Vec3 hintpos;

    ShadowPuzzleManager() { bind("invokeHint", &ShadowPuzzleManager::invokeHint); }

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Starts a level, as the screen's start does.
    void StartLevel();
    engine::Routine GenerateLevel();
    /// Brings in the next fish to drag, or, once all four are matched, the next level.
    void SpawnMatchObject() override;
    void playFishSound() override;
    const engine::Template& particleBubble() const override { return ParticleBubble; }
    /// The first-time hand hint, from the middle to the first fish's shadow.
    void invokeHint();
};

}  // namespace activities
