// The game's one sound service: background music and six effect channels whose common sounds
// (tap, praise, particle burst, pick-up, put-back) come at random from shared pools.
#pragma once

#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"

namespace shell {

class SoundHelperCS : public engine::Script<SoundHelperCS> {
public:
    using Clips = std::vector<const engine::AudioClip*>;
    static SoundHelperCS* instance;

    engine::Ref<engine::AudioSource> BGM;
    engine::Ref<engine::AudioSource> appreciation;
    Clips appreciationSounds;
    engine::Ref<engine::AudioSource> particle;
    Clips particleSounds;
    engine::Ref<engine::AudioSource> TapSound;
    Clips tapSounds;
    engine::Ref<engine::AudioSource> ToolPick;
    Clips toolPickSounds;
    engine::Ref<engine::AudioSource> ToolBackToPlace;
    Clips toolBackToPlaceSounds;
    engine::Ref<engine::AudioSource> PlayAnySound;

    void awake() override;
    void onDestroy() override;

    void playBGM();
    void pauseBGM();
    /// A praise clip with probability count / (count + 4); silent otherwise.
    void playAppreciationSounds();
    void playParticleSounds();
    void playTapSounds();
    void playToolPickSounds();
    void playToolBackToPlaceSounds();
    void playSound(const engine::AudioClip* clip);
    /// Stops every effect channel but the taps, and leaves the music playing.
    void stopSound();

private:
    void playRandom(engine::AudioSource* channel, const Clips& pool);
};

}  // namespace shell
