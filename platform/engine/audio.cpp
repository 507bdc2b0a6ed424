/*
 * Turns calls on a source into device voices and keeps their volumes in line with the player's
 * mix. A source holds one main voice, replaced by each play(), and a list of one-shots that sound
 * over it. Voice id 0 means no voice, so main_ is tested before it is used. Volumes reach the
 * device through deviceVolume(); a change to the mix is heard on running voices only after
 * refreshVolume().
 */
#include "platform/engine/audio.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/settings.h"

namespace engine {

namespace {

float stored(const Settings& settings, const char* key) {
    int percent = settings.getInt(key, 100);
    // Out-of-range values are not clamped to the nearest end: 40 gives 0.4, but both 250 and -5
    // give 1.
    return percent >= 0 && percent <= 100 ? static_cast<float>(percent) / 100.f : 1.f;
}

}  // namespace

void AudioMix::load(Settings& settings) {
    settings_ = &settings;
    music_ = stored(settings, kMusicKey);
    effects_ = stored(settings, kEffectsKey);
}

void AudioMix::set(AudioGroup group, int percent) {
    percent = std::clamp(percent, 0, 100);
    bool music = group == AudioGroup::Music;
    (music ? music_ : effects_) = static_cast<float>(percent) / 100.f;
    // Before load() there are no settings to write to, so the change lives only in this object.
    if (settings_) settings_->setInt(music ? kMusicKey : kEffectsKey, percent);
}

void AudioSource::onAttach() {}

float AudioSource::deviceVolume(float scale) const {
    // Volume 0.5, scale 0.5 and a group volume of 0.8 give 0.2. Muting sends 0 but leaves the
    // voice running.
    return mute ? 0.f : volume * scale * engine().audioMix().volume(group);
}

void AudioSource::onDetach() {
    // Voices end with their source.
    AudioDevice& dev = engine().audio();
    if (main_) dev.stop(main_);
    for (const OneShot& o : oneShots_) dev.stop(o.voice);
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
    // Cleared before the early returns, so a null or missing clip leaves no stale voice id behind.
    main_ = 0;
    paused_ = false;
    if (!clip) return;
    trace("play", clip);
    if (clip->missing) return;
    main_ = dev.play(*clip, deviceVolume(), loop);
}

// The device counts paused voices as playing, so the clean-up here keeps one-shots that are
// waiting to be resumed.
void AudioSource::playOneShot(const AudioClip* c, float volumeScale) {
    if (!c) return;
    AudioDevice& dev = engine().audio();
    // Finished one-shots are forgotten here, so the list stays short.
    std::erase_if(oneShots_, [&](const OneShot& o) { return !dev.playing(o.voice); });
    trace("oneshot", c);
    if (c->missing) return;
    // Id 0 means the clip did not start, so nothing is listed. The scale is stored because
    // refreshVolume() needs it again later.
    if (uint64_t v = dev.play(*c, deviceVolume(volumeScale), false))
        oneShots_.push_back({v, volumeScale});
}

void AudioSource::stop() {
    AudioDevice& dev = engine().audio();
    trace("stop", clip);
    if (main_) dev.stop(main_);
    for (const OneShot& o : oneShots_) dev.stop(o.voice);
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    AudioDevice& dev = engine().audio();
    trace("pause", clip);
    if (main_) dev.pause(main_);
    for (const OneShot& o : oneShots_) dev.pause(o.voice);
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    AudioDevice& dev = engine().audio();
    if (main_) dev.resume(main_);
    for (const OneShot& o : oneShots_) dev.resume(o.voice);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    // The device still reports a paused voice as playing; testing paused_ is what makes a paused
    // source read false.
    return main_ && !paused_ && engine().audio().playing(main_);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (main_) engine().audio().setVolume(main_, deviceVolume());
}

void AudioSource::refreshVolume() {
    AudioDevice& dev = engine().audio();
    if (main_) dev.setVolume(main_, deviceVolume());
    for (const OneShot& o : oneShots_) dev.setVolume(o.voice, deviceVolume(o.scale));
}

}  // namespace engine
