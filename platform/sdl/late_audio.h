// Sound whose device comes late. Opening a sound device takes a tenth of a second or more (ALSA
// probes for cards that may not be there), which would hold the window's first frame back; so
// the game starts on the silent device and the real one is opened once the first frame is up.
// Voices started before it arrives play out silently, keeping their timing; looping ones (the
// music) start again on the real device, so the first screen's music is not lost.
#pragma once

#include <cstdint>
#include <map>

#include "platform/engine/audio.h"

namespace sdl {

class LateAudio : public engine::AudioDevice {
public:
    /// Plays on `first` until `adopt`; `first` must outlive this.
    explicit LateAudio(engine::AudioDevice& first) : first_(first) {}
    /// Plays on `device` from now on; it must outlive this.
    void adopt(engine::AudioDevice& device);
    bool adopted() const { return late_ != nullptr; }

    uint64_t play(const engine::AudioClip& clip, float volume, bool loop) override;
    void stop(uint64_t voice) override;
    void pause(uint64_t voice) override;
    void resume(uint64_t voice) override;
    void setVolume(uint64_t voice, float volume) override;
    bool playing(uint64_t voice) const override;
    void update(double dt) override;

private:
    struct Voice {
        engine::AudioDevice* device = nullptr;
        uint64_t id = 0;  // the device's own
        engine::AudioClip clip;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    engine::AudioDevice& current() { return late_ ? *late_ : first_; }
    Voice* find(uint64_t voice);

    engine::AudioDevice& first_;
    engine::AudioDevice* late_ = nullptr;
    // Numbered by this device, so the two devices' numbers never meet; in order, so loops move
    // over in the order they started.
    std::map<uint64_t, Voice> voices_;
    uint64_t next_ = 0;
};

}  // namespace sdl
