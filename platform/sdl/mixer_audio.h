// Sound on SDL_mixer: voices on a pool of mixer channels shared by every audio source, clips
// decoded whole on first play and kept within a budget (a song is some six megabytes decoded, and
// a session plays dozens): when a new clip takes them over it, the clips played least recently
// go, never one that is playing. SDL_mixer is one device per process, so only one of these may be
// open.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/files.h"
#include "platform/painter/diagnostics.h"

namespace sdl {

struct MixerOptions {
    int channels = 32;
    bool muted = false;
    /// SDL audio driver ("dummy" plays into nothing); empty lets SDL choose.
    std::string driver;
    int frequency = 44100;
    /// Where clips are read from; the local file system when null. Must outlive the device.
    engine::FileSource* files = nullptr;
};

class MixerAudio : public engine::AudioDevice {
public:
    /// Opens the sound device; nullptr with the reason in `error` when there is none.
    static std::unique_ptr<MixerAudio> open(const MixerOptions& options, std::string* error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Plays on a free channel; when all are busy the oldest voice that does not loop gives
    /// way. Returns 0 for a missing clip, a file that cannot be decoded or a pool all looping.
    uint64_t play(const engine::AudioClip& clip, float volume, bool loop) override;
    void stop(uint64_t voice) override;
    void pause(uint64_t voice) override;
    void resume(uint64_t voice) override;
    void setVolume(uint64_t voice, float volume) override;
    /// A voice stops playing when its clip ends, it is stopped, or its channel went to another.
    bool playing(uint64_t voice) const override;

    /// Silences everything while voices go on and end as usual, so the game's timing holds.
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    /// Undecodable clips are reported here once each (nullptr: standard error).
    void setLog(engine::Log* log) { diagnostics_.setLog(log); }
    int channelCount() const { return static_cast<int>(channels_.size()); }
    /// Bytes of decoded clips held now.
    size_t decodedBytes() const { return decodedBytes_; }
    static constexpr size_t kDecodedBudgetBytes = 16u << 20;

private:
    MixerAudio() = default;
    Mix_Chunk* chunk(const engine::AudioClip& clip);
    void freeOverBudget();
    int channelOf(uint64_t voice) const;
    int freeChannel();

    struct Channel {
        uint64_t voice = 0;
        bool loop = false;
    };
    std::vector<Channel> channels_;
    struct Decoded {
        Mix_Chunk* chunk = nullptr;  // null for a file that cannot be decoded, reported once
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, Decoded> chunks_;
    size_t decodedBytes_ = 0;
    uint64_t uses_ = 0;
    painter::Diagnostics diagnostics_;
    engine::LocalFiles local_;
    engine::FileSource* files_ = &local_;
    uint64_t next_ = 0;
    bool muted_ = false;
};

}  // namespace sdl
