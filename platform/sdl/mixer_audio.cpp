#include "platform/sdl/mixer_audio.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace sdl {

namespace {

// A clip decodes to about ten times its size; a minute of music is far under this.
constexpr size_t kMaxClipBytes = size_t{32} << 20;
// A volume change is spread over this long: a jump in gain would be a click.
constexpr double kRampSeconds = 0.005;
// Frames a device buffer holds: about 23 ms at 44.1 kHz, the latency of a tap's sound.
constexpr Uint16 kDeviceFrames = 1024;
// Frames mixed at a time, in a sum on the stack of the device's thread.
constexpr size_t kBlockFrames = 256;

// ALSA prints its own errors to standard error, eight lines for a machine with no sound card,
// before SDL reports the failure; its handler is replaced with one that says nothing, and the
// failure is the one line the game writes. The library is the one SDL loads itself, if any.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    static bool done = false;
    if (std::exchange(done, true)) return;
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsaMessage);
    // Kept loaded: the handler must stay in place for SDL's own use of the library.
}

float gainOf(float volume) {
    return std::clamp(volume, 0.f, 1.f);
}

void SDLCALL fillDevice(void* audio, Uint8* stream, int bytes) {
    static_cast<MixerAudio*>(audio)->render(reinterpret_cast<int16_t*>(stream),
                                            static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

}  // namespace

MixerAudio::MixerAudio(const MixerOptions& options, int frequency)
    : voices_(static_cast<size_t>(std::max(options.channels, 1))) {
    setFrequency(frequency);
    setMuted(options.muted);
    if (options.files) files_ = options.files;
}

void MixerAudio::setFrequency(int frequency) {
    frequency_ = std::max(frequency, 1);
    rampStep_ = static_cast<float>(1 / (kRampSeconds * frequency_));
}

std::unique_ptr<MixerAudio> MixerAudio::offline(const MixerOptions& options) {
    return std::unique_ptr<MixerAudio>(new MixerAudio(options, options.frequency));
}

std::unique_ptr<MixerAudio> MixerAudio::open(const MixerOptions& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<MixerAudio> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!options.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return fail(std::string("no sound device: ") + SDL_GetError());
    }
    // A driver that lists its devices and has none is no device, without trying to open one.
    if (SDL_GetNumAudioDevices(0) == 0) {
        const char* driver = SDL_GetCurrentAudioDriver();
        std::string why =
            std::string("no sound device (") + (driver ? driver : "SDL") + " lists none)";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    // The audio is made before the device, which calls it from its first buffer on; the device
    // may take another rate (clips are converted to it once, when decoded), and SDL converts to
    // the hardware's channels and sample format itself.
    std::unique_ptr<MixerAudio> audio(new MixerAudio(options, options.frequency));
    SDL_AudioSpec want{};
    want.freq = options.frequency;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = fillDevice;
    want.userdata = audio.get();
    SDL_AudioSpec got{};
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        std::string why = std::string("cannot open the sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    // The device starts paused: its thread calls nothing before this.
    audio->setFrequency(got.freq);
    audio->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return audio;
}

MixerAudio::~MixerAudio() {
    if (device_ == 0) return;
    // Waits for the device's thread to leave its last buffer.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const Pcm* MixerAudio::decoded(const engine::AudioClip& clip) {
    ++uses_;
    if (auto it = clips_.find(clip.path); it != clips_.end()) {
        it->second.lastUse = uses_;
        return it->second.pcm.get();
    }
    engine::FileRead file = files_->read(clip.path, kMaxClipBytes);
    std::string why = file.reason;
    std::optional<Pcm> pcm;
    if (file.ok()) pcm = decodeClip(file.bytes, frequency_, &why);
    Decoded& d = clips_[clip.path];
    d.lastUse = uses_;
    if (!pcm) {
        diagnostics_.error("audio: clip " + clip.name + " cannot be played from " + clip.path +
                           " (" + why + ")");
        return nullptr;
    }
    d.pcm = std::make_unique<const Pcm>(std::move(*pcm));
    decodedBytes_ += d.pcm->size() * sizeof(int16_t);
    const Pcm* now = d.pcm.get();
    freeOverBudget();
    return now;
}

void MixerAudio::freeOverBudget() {
    if (decodedBytes_ <= kDecodedBudgetBytes) return;
    std::vector<std::unique_ptr<const Pcm>> gone;
    {
        std::lock_guard hold(lock_);
        std::vector<std::pair<uint64_t, std::string>> old;
        for (const auto& [path, d] : clips_) {
            if (d.pcm && d.lastUse < uses_ && !inUse(d.pcm.get()))
                old.emplace_back(d.lastUse, path);
        }
        std::sort(old.begin(), old.end());
        for (const auto& [_, path] : old) {
            if (decodedBytes_ <= kDecodedBudgetBytes) break;
            auto it = clips_.find(path);
            decodedBytes_ -= it->second.pcm->size() * sizeof(int16_t);
            gone.push_back(std::move(it->second.pcm));
            clips_.erase(it);
        }
    }
    // Freed here, with the device's thread mixing again.
}

bool MixerAudio::inUse(const Pcm* pcm) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.pcm == pcm; });
}

const MixerAudio::Voice* MixerAudio::find(uint64_t voice) const {
    if (voice == 0) return nullptr;
    for (const Voice& v : voices_) {
        if (v.id == voice) return v.pcm ? &v : nullptr;
    }
    return nullptr;
}

MixerAudio::Voice* MixerAudio::freeVoice() {
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
        if (!v.pcm) return &v;
        if (!v.loop && (!oldest || v.id < oldest->id)) oldest = &v;
    }
    return oldest;
}

uint64_t MixerAudio::play(const engine::AudioClip& clip, float volume, bool loop) {
    if (clip.missing || clip.path.empty()) return 0;
    const Pcm* pcm = decoded(clip);
    if (!pcm) return 0;
    std::lock_guard hold(lock_);
    Voice* v = freeVoice();
    if (!v) return 0;
    // A voice starts at its volume: ramping up would soften the clip's attack.
    *v = Voice{++next_, pcm, 0, gainOf(volume), gainOf(volume), loop, false};
    return next_;
}

void MixerAudio::stop(uint64_t voice) {
    std::lock_guard hold(lock_);
    if (Voice* v = find(voice)) *v = {};
}

void MixerAudio::pause(uint64_t voice) {
    std::lock_guard hold(lock_);
    if (Voice* v = find(voice)) v->paused = true;
}

void MixerAudio::resume(uint64_t voice) {
    std::lock_guard hold(lock_);
    if (Voice* v = find(voice)) v->paused = false;
}

void MixerAudio::setVolume(uint64_t voice, float volume) {
    std::lock_guard hold(lock_);
    if (Voice* v = find(voice)) v->target = gainOf(volume);
}

bool MixerAudio::playing(uint64_t voice) const {
    std::lock_guard hold(lock_);
    return find(voice) != nullptr;
}

void MixerAudio::setMuted(bool muted) {
    muted_ = muted;
}

void MixerAudio::mix(Voice& v, float* sum, size_t frames, bool silent) const {
    const int16_t* samples = v.pcm->data();
    const size_t length = v.pcm->size() / 2;
    for (size_t f = 0; f < frames; ++f) {
        if (v.frame >= length) {
            if (!v.loop || length == 0) {
                v.pcm = nullptr;
                return;
            }
            v.frame = 0;
        }
        if (v.gain < v.target) {
            v.gain = std::min(v.target, v.gain + rampStep_);
        } else if (v.gain > v.target) {
            v.gain = std::max(v.target, v.gain - rampStep_);
        }
        if (!silent) {
            sum[2 * f] += samples[2 * v.frame] * v.gain;
            sum[2 * f + 1] += samples[2 * v.frame + 1] * v.gain;
        }
        ++v.frame;
    }
    // A clip that ended on the last frame mixed ends now, not a buffer later.
    if (v.frame >= length && !v.loop) v.pcm = nullptr;
}

void MixerAudio::render(int16_t* out, size_t frames) {
    std::lock_guard hold(lock_);
    const bool silent = muted_;
    while (frames > 0) {
        const size_t n = std::min(frames, kBlockFrames);
        float sum[2 * kBlockFrames] = {};
        for (Voice& v : voices_) {
            if (v.pcm && !v.paused) mix(v, sum, n, silent);
        }
        for (size_t i = 0; i < 2 * n; ++i) {
            out[i] = static_cast<int16_t>(std::lround(std::clamp(sum[i], -32768.f, 32767.f)));
        }
        out += 2 * n;
        frames -= n;
    }
}

}  // namespace sdl
