/*
 * Hands out its own voice numbers and forwards each call to the device that holds the voice. New
 * voices go to the late device once adopt has run, while one-shots begun earlier stay on the
 * first, so update advances both. Update also drops ended voices; without it the table would keep
 * them until stopped.
 */
#include "platform/sdl/late_audio.h"

#include <iterator>

namespace sdl {

void LateAudio::adopt(engine::AudioDevice& device) {
    late_ = &device;
    for (auto& [id, v] : voices_) {
        if (!v.loop || v.device != &first_ || !first_.playing(v.id)) continue;
        first_.stop(v.id);
        uint64_t moved = device.play(v.clip, v.volume, true);
        // Play takes no paused state, so a held loop needs it carried over separately.
        if (moved != 0 && v.paused) device.pause(moved);
        v.device = &device;
        // 0 when the new device refuses the loop: the other methods then skip the device, and the
        // next update erases the entry.
        v.id = moved;
    }
}

LateAudio::Voice* LateAudio::find(uint64_t voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

uint64_t LateAudio::play(const engine::AudioClip& clip, float volume, bool loop) {
    engine::AudioDevice& device = current();
    uint64_t id = device.play(clip, volume, loop);
    // A refused sound takes no number; numbers start at 1, so 0 never names a voice.
    if (id == 0) return 0;
    voices_[++next_] = Voice{&device, id, clip, volume, loop, false};
    return next_;
}

void LateAudio::stop(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.id != 0) it->second.device->stop(it->second.id);
    voices_.erase(it);
}

void LateAudio::pause(uint64_t voice) {
    if (Voice* v = find(voice)) {
        v->paused = true;
        if (v->id != 0) v->device->pause(v->id);
    }
}

void LateAudio::resume(uint64_t voice) {
    if (Voice* v = find(voice)) {
        v->paused = false;
        if (v->id != 0) v->device->resume(v->id);
    }
}

void LateAudio::setVolume(uint64_t voice, float volume) {
    if (Voice* v = find(voice)) {
        v->volume = volume;
        if (v->id != 0) v->device->setVolume(v->id, volume);
    }
}

bool LateAudio::playing(uint64_t voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.id != 0 && it->second.device->playing(it->second.id);
}

void LateAudio::update(double dt) {
    first_.update(dt);
    if (late_) late_->update(dt);
    // Voices that ended are forgotten, so the table holds only what sounds.
    for (auto it = voices_.begin(); it != voices_.end();) {
        const Voice& v = it->second;
        it = (v.id == 0 || !v.device->playing(v.id)) ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace sdl
