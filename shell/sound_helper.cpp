/*
 * Plays the game's shared sounds, each kind through its own audio source. Random effects other
 * than praise go through playRandom, which logs an error for an empty pool. Praise makes its own
 * draw because it must sometimes stay silent. A source that is not set makes its call do nothing,
 * so a screen may leave some of them out.
 */
#include "shell/sound_helper.h"

#include "platform/engine/engine.h"
#include "shell/keep_alive.h"

namespace shell {

SoundHelperCS* SoundHelperCS::instance = nullptr;

void SoundHelperCS::awake() {
    keepAliveSingleInstance(instance, *this);
}

void SoundHelperCS::onDestroy() {
    releaseSingleInstance(instance, *this);
}

void SoundHelperCS::playBGM() {
    if (BGM) BGM->play();
}

void SoundHelperCS::pauseBGM() {
    if (BGM) BGM->pause();
}

void SoundHelperCS::playAppreciationSounds() {
    int count = static_cast<int>(appreciationSounds.size());
    // The draw excludes its upper bound: with 6 clips it gives 0 to 9, and 6 to 9 play nothing.
    // With no clips every draw is silent, and no error is logged.
    int i = engine().random().range(0, count + 4);
    if (i < count && appreciation) appreciation->playOneShot(appreciationSounds[i]);
}

void SoundHelperCS::playRandom(engine::AudioSource* channel, const Clips& pool) {
    // The pools come filled with the screen data; an empty one is a data fault, said once a call.
    if (pool.empty()) {
        engine().log().error("SoundHelperCS: a sound pool is empty");
        return;
    }
    int i = engine().random().range(0, static_cast<int>(pool.size()));
    if (channel) channel->playOneShot(pool[i]);
}

void SoundHelperCS::playParticleSounds() {
    playRandom(particle.get(), particleSounds);
}
void SoundHelperCS::playTapSounds() {
    playRandom(TapSound.get(), tapSounds);
}
void SoundHelperCS::playToolPickSounds() {
    playRandom(ToolPick.get(), toolPickSounds);
}
void SoundHelperCS::playToolBackToPlaceSounds() {
    playRandom(ToolBackToPlace.get(), toolBackToPlaceSounds);
}

void SoundHelperCS::playSound(const engine::AudioClip* clip) {
    if (PlayAnySound && clip) PlayAnySound->playOneShot(clip);
}

void SoundHelperCS::stopSound() {
    for (engine::AudioSource* s : {PlayAnySound.get(), ToolBackToPlace.get(), ToolPick.get(),
                                   particle.get(), appreciation.get()}) {
        if (s) s->stop();
    }
}

}  // namespace shell
