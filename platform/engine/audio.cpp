#include "platform/engine/audio.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

void AudioSource::onAttach() {}

void AudioSource::onDetach() {
    // Voices end with their source.
    AudioDevice& dev = engine().audio();
    if (main_) dev.stop(main_);
    for (uint64_t v : oneShots_) dev.stop(v);
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::trace(const char* what, const AudioClip* c) const {
    if (!engine().config().traceAudio) return;
    std::string line = std::string("audio ") + what + " " + gameObject().name;
    if (c) line += " " + c->name;
    engine().log().debug(line);
}

void AudioSource::play() {
    AudioDevice& dev = engine().audio();
    if (main_) dev.stop(main_);
    main_ = 0;
    paused_ = false;
    if (!clip) return;
    trace("play", clip);
    if (clip->missing) return;
    main_ = dev.play(*clip, mute ? 0.f : volume, loop);
}

void AudioSource::playOneShot(const AudioClip* c, float volumeScale) {
    if (!c) return;
    AudioDevice& dev = engine().audio();
    // Finished one-shots are forgotten here, so the list stays short.
    std::erase_if(oneShots_, [&](uint64_t v) { return !dev.playing(v); });
    trace("oneshot", c);
    if (c->missing) return;
    if (uint64_t v = dev.play(*c, mute ? 0.f : volume * volumeScale, false)) oneShots_.push_back(v);
}

void AudioSource::stop() {
    AudioDevice& dev = engine().audio();
    trace("stop", clip);
    if (main_) dev.stop(main_);
    for (uint64_t v : oneShots_) dev.stop(v);
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    AudioDevice& dev = engine().audio();
    trace("pause", clip);
    if (main_) dev.pause(main_);
    for (uint64_t v : oneShots_) dev.pause(v);
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    AudioDevice& dev = engine().audio();
    if (main_) dev.resume(main_);
    for (uint64_t v : oneShots_) dev.resume(v);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return main_ && !paused_ && engine().audio().playing(main_);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (main_) engine().audio().setVolume(main_, mute ? 0.f : v);
}

}  // namespace engine
