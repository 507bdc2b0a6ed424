// Sound on SDL's own audio device, mixed here: voices on a pool of channels shared by every audio
// source, clips decoded whole on first play (platform/sdl/clip_decoder.h) and kept within a budget
// (a song is some six megabytes decoded, and a session plays dozens): when a new clip takes them
// over it, the clips played least recently go, never one that is playing.
// The device's thread mixes the voices while the game's thread starts and changes them: both hold
// the voices' lock, and the device's thread never decodes, allocates or frees; clips are freed
// by the game's thread once no voice reads them.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/files.h"
#include "platform/painter/diagnostics.h"
#include "platform/sdl/clip_decoder.h"

namespace sdl {

struct MixerOptions {
    int channels = 32;
    bool muted = false;
    /// SDL audio driver ("dummy" plays into nothing); empty lets SDL choose.
    std::string driver;
    /// Asked of the device, which may give another; clips are converted to what it gives.
    int frequency = 44100;
    /// Where clips are read from; the local file system when null. Must outlive the device.
    engine::FileSource* files = nullptr;
};

class MixerAudio : public engine::AudioDevice {
public:
    /// Opens the sound device; nullptr with the reason in `error` when there is none.
    static std::unique_ptr<MixerAudio> open(const MixerOptions& options, std::string* error);
    /// Mixes at `options.frequency` with no device, only when `render` is called: what a device
    /// would play, sample by sample (for tests).
    static std::unique_ptr<MixerAudio> offline(const MixerOptions& options);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Plays on a free channel; when all are busy the oldest voice that does not loop gives
    /// way. Returns 0 for a missing clip, a file that cannot be decoded or a pool all looping.
    uint64_t play(const engine::AudioClip& clip, float volume, bool loop) override;
    void stop(uint64_t voice) override;
    /// A paused voice holds its place in the clip and sounds nothing until resumed.
    void pause(uint64_t voice) override;
    void resume(uint64_t voice) override;
    /// Reached over a few milliseconds, so a change does not click.
    void setVolume(uint64_t voice, float volume) override;
    /// A voice stops playing when its clip ends, it is stopped, or its channel went to another.
    bool playing(uint64_t voice) const override;

    /// Silences everything while voices go on and end as usual, so the game's timing holds.
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    /// Undecodable clips are reported here once each (nullptr: standard error).
    void setLog(engine::Log* log) { diagnostics_.setLog(log); }
    int channelCount() const { return static_cast<int>(voices_.size()); }
    /// Frames a second of what is mixed (the device's rate).
    int frequency() const { return frequency_; }
    /// Bytes of decoded clips held now.
    size_t decodedBytes() const { return decodedBytes_; }
    static constexpr size_t kDecodedBudgetBytes = 16u << 20;

    /// Mixes the next `frames` frames into `out` (16-bit stereo, left then right) and moves every
    /// voice on by as much: what the device's thread calls. Takes the voices' lock.
    void render(int16_t* out, size_t frames);

private:
    MixerAudio(const MixerOptions& options, int frequency);
    void setFrequency(int frequency);
    struct Voice {
        uint64_t id = 0;
        const Pcm* pcm = nullptr;  // null once it ended or was stopped
        size_t frame = 0;
        float gain = 0;    // what the samples are scaled by now
        float target = 0;  // what the gain moves to, a step a frame
        bool loop = false;
        bool paused = false;
    };
    const Pcm* decoded(const engine::AudioClip& clip);
    void freeOverBudget();
    // These are called with the voices' lock held.
    const Voice* find(uint64_t voice) const;
    Voice* find(uint64_t voice) { return const_cast<Voice*>(std::as_const(*this).find(voice)); }
    Voice* freeVoice();
    bool inUse(const Pcm* pcm) const;
    void mix(Voice& v, float* sum, size_t frames, bool silent) const;

    mutable std::mutex lock_;
    std::vector<Voice> voices_;  // under lock_
    std::atomic<bool> muted_{false};
    int frequency_ = 0;
    float rampStep_ = 1;
    SDL_AudioDeviceID device_ = 0;

    // The game's thread alone uses these.
    struct Decoded {
        std::unique_ptr<const Pcm> pcm;  // null for a file that cannot be decoded, reported once
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, Decoded> clips_;
    size_t decodedBytes_ = 0;
    uint64_t uses_ = 0;
    painter::Diagnostics diagnostics_;
    engine::LocalFiles local_;
    engine::FileSource* files_ = &local_;
    uint64_t next_ = 0;
};

}  // namespace sdl
