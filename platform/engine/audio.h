// The audio model: audio sources that play clips by name through the backend's device. One-shots
// started on one source overlap, and stopping the source stops all of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"

namespace engine {

/// What a backend plays. Voices are numbered by the engine; a source may own several.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts a clip; returns a voice id (0 when it could not be played).
    virtual uint64_t play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(uint64_t voice) = 0;
    virtual void pause(uint64_t voice) = 0;
    virtual void resume(uint64_t voice) = 0;
    virtual void setVolume(uint64_t voice, float volume) = 0;
    /// Still sounding (a paused voice counts as playing).
    virtual bool playing(uint64_t voice) const = 0;
    /// Called once per frame with the frame's time step.
    virtual void update(double /*dt*/) {}
};

/// What a source plays, for the player's two volumes: music, and everything else.
enum class AudioGroup { Effects, Music };

class Settings;

/// The player's music and effects volumes, 0 to 1, stored on the device as whole percents
/// ("musicVolume", "effectsVolume"); a stored value out of range reads as full volume. Every
/// source's voices are scaled by its group's volume.
class AudioMix {
public:
    static constexpr const char* kMusicKey = "musicVolume";
    static constexpr const char* kEffectsKey = "effectsVolume";
    /// Reads the stored volumes (the settings must outlive this).
    void load(Settings& settings);
    float volume(AudioGroup group) const { return group == AudioGroup::Music ? music_ : effects_; }
    /// Stores the volume as a whole percent (clamped to 0..100); the caller refreshes the
    /// sources (Engine::setVolume does).
    void set(AudioGroup group, int percent);

private:
    Settings* settings_ = nullptr;
    float music_ = 1, effects_ = 1;
};

class AudioSource : public ComponentOf<AudioSource> {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    AudioGroup group = AudioGroup::Effects;

    AudioSource() = default;
    /// A copy is silent: voices belong to the source that started them.
    AudioSource(const AudioSource& o)
        : ComponentOf(o),
          clip(o.clip),
          loop(o.loop),
          volume(o.volume),
          mute(o.mute),
          group(o.group) {}

    /// Plays `clip` from the start, replacing what this source's main voice was playing.
    void play();
    /// Plays `c` once over whatever else the source plays.
    void playOneShot(const AudioClip* c, float volumeScale = 1);
    /// Stops the main voice and every one-shot.
    void stop();
    void pause();
    void unPause();
    /// The main voice is sounding (or paused).
    bool isPlaying() const;
    void setVolume(float v);
    /// Applies the group's volume to what already plays (after the player changed it).
    void refreshVolume();

protected:
    void onAttach() override;
    void onDetach() override;

private:
    void trace(const char* what, const AudioClip* c) const;
    /// The device volume of a voice at `scale` of this source's volume.
    float deviceVolume(float scale = 1) const;
    struct OneShot {
        uint64_t voice;
        float scale;
    };
    uint64_t main_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
