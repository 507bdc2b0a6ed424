// The fish tank: eighteen fish swim on three endless belts, one shadow waits near the bottom,
// and the child pulls a copy of a swimming fish down onto it. The right fish brings the shadow to
// life and the next shadow in, fish 0 to 17 in turn, each a little faster; after the eighteenth a
// celebration, and the tank starts afresh.
#pragma once

#include <cstdint>
#include <vector>

#include "activities/common/fish/shadow_match_fish.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's one manager: the belts of fish, the shadow of the moment, the copy in the
/// child's hand and the mermaid who watches.
class MermaidTankCS : public engine::Script<MermaidTankCS>, public FishGame {
public:
    /// The manager of the screen that is up; empty once that screen is gone.
    static MermaidTankCS* Instance;

    /// The eighteen swimming fish in the order they were made: 0-5 the bottom belt, 6-11 the
    /// middle one (swimming left), 12-17 the top one.
    std::vector<engine::Ref<engine::GameObject>> MovingObjects;
    /// The fish template, carrying a `ShadowMatchFish` and a sprite renderer.
    engine::Template SpawnObject;
    engine::Ref<engine::GameObject> ShadowObject;
    /// The swimming fish pressed last.
    engine::Ref<engine::GameObject> pickedObject;
    /// The copy of `pickedObject` that follows the finger.
    engine::Ref<engine::GameObject> DummyObj;
    /// The fish number of the next shadow, 0 to 18.
    int Spawnindex = 0;
    std::vector<const engine::AudioClip*> fishsound;
    engine::Template ParticleBubble;
    engine::Ref<engine::SpriteRenderer> MermaidSprite;
    /// [0] the face of a match, [1] the face of every release.
    std::vector<const engine::Sprite*> MermaidSprites;
    /// The prompt, once as the screen starts.
    const engine::AudioClip* HintAudio = nullptr;
    /// Played with the face of the same index.
    std::vector<const engine::AudioClip*> MermaidSound;
    /// World units a second.
    float speed = 1;
    /// The fish numbers of the middle belt, whose pictures are mirrored.
    std::vector<int> FlipIndex;

    MermaidTankCS() { bind("restartLevel", &MermaidTankCS::restartLevel); }

    void awake() override;
    void start() override;
    void update() override { MoveObjects(); }
    void onDestroy() override;

    void setPickedObject(engine::GameObject& fish) override { pickedObject = &fish; }
    void CreateDummy() override;
    void resetDummy() override;
    void playFishSound() override;
    void setSprite(int type) override;
    /// The next shadow, or after the eighteenth the celebration and the restart.
    void SpawnShadowObject() override;
    const engine::Template& particleBubble() const override { return ParticleBubble; }

    void SpawnMoveObjects();
    void MoveObjects();
    /// The tank afresh: the screen loads again.
    void restartLevel();

private:
    /// The fish's longer side becomes 2 world units.
    static void fitToSize(engine::GameObject& fish);

    /// The frame of the last match: the release of that same frame leaves the happy face up.
    int64_t matchFrame_ = -1;
};

}  // namespace activities
