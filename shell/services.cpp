#include "shell/services.h"

#include "shell/data_manager.h"
#include "shell/effects.h"
#include "shell/hints.h"
#include "shell/sound_helper.h"

namespace shell {

void playSound(const engine::AudioClip* clip) {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playSound(clip);
}
void playTapSounds() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playTapSounds();
}
void playAppreciationSounds() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playAppreciationSounds();
}
void playParticleSounds() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playParticleSounds();
}
void playToolPickSounds() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playToolPickSounds();
}
void playToolBackToPlaceSounds() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playToolBackToPlaceSounds();
}
void playBGM() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playBGM();
}
void pauseBGM() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->pauseBGM();
}
void stopSound() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->stopSound();
}

void showPressHandHint(engine::Vec3 position) {
    if (HintHelperCS* h = HintHelperCS::instance) h->showPressHandHint(position);
}
void showOneWayHandHint(engine::Vec3 startPos, engine::Vec3 endPos) {
    if (HintHelperCS* h = HintHelperCS::instance) h->showOneWayHandHint(startPos, endPos);
}
void showTwoWayHandHint(engine::Vec3 startPos, engine::Vec3 endPos) {
    if (HintHelperCS* h = HintHelperCS::instance) h->showTwoWayHandHint(startPos, endPos);
}
void hideHandHint() {
    if (HintHelperCS* h = HintHelperCS::instance) h->hideHandHint();
}
void ShowArrowHint(engine::Vec3 position) {
    if (HintHelperCS* h = HintHelperCS::instance) h->ShowArrowHint(position);
}
void hideArrowHint() {
    if (HintHelperCS* h = HintHelperCS::instance) h->hideArrowHint();
}
void ShowMultiArrowHint(int index, engine::Vec3 position) {
    if (HintHelperCS* h = HintHelperCS::instance) h->ShowMultiArrowHint(index, position);
}
void hideMultiArrowHint(int index) {
    if (HintHelperCS* h = HintHelperCS::instance) h->hideMultiArrowHint(index);
}
void HideAllHints() {
    if (HintHelperCS* h = HintHelperCS::instance) h->HideAllHints();
}

void showEventParticle(engine::Vec3 position) {
    if (ParticleHelperCS* p = ParticleHelperCS::instance) p->showEventParticle(position);
}
void showFullScreenParticle() {
    if (ParticleHelperCS* p = ParticleHelperCS::instance) p->showFullScreenParticle();
}
void showCustomParticle(const engine::Template& particle, engine::Vec3 position) {
    if (ParticleHelperCS* p = ParticleHelperCS::instance) p->showCustomParticle(particle, position);
}

bool checkBackTouch() {
    return DataManager::instance && DataManager::instance->checkBackTouch();
}
void enableTouch() {
    if (DataManager* d = DataManager::instance) d->enableTouch();
}
void disableTouch() {
    if (DataManager* d = DataManager::instance) d->disableTouch();
}

}  // namespace shell
