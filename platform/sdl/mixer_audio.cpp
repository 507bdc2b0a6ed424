#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace sdl {

namespace {

bool deviceOpen = false;
// A clip decodes to about ten times its size; a minute of music is far under this.
constexpr size_t kMaxClipBytes = size_t{32} << 20;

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

int mixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(const MixerOptions& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<MixerAudio> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (deviceOpen) return fail("the sound device is already open");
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
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = std::string("cannot open the sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    deviceOpen = true;
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    int n = Mix_AllocateChannels(std::max(options.channels, 1));
    audio->channels_.resize(static_cast<size_t>(n));
    audio->setMuted(options.muted);
    if (options.files) audio->files_ = options.files;
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [_, d] : chunks_) {
        if (d.chunk) Mix_FreeChunk(d.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

Mix_Chunk* MixerAudio::chunk(const engine::AudioClip& clip) {
    ++uses_;
    if (auto it = chunks_.find(clip.path); it != chunks_.end()) {
        it->second.lastUse = uses_;
        return it->second.chunk;
    }
    // The clip is decoded whole from its bytes, which go when it is; the RWops is closed here, as
    // SDL_mixer leaks its own handle when decoding fails.
    engine::FileRead file = files_->read(clip.path, kMaxClipBytes);
    SDL_RWops* rw = file.ok()
                        ? SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()))
                        : nullptr;
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!c) {
        diagnostics_.error("audio: clip " + clip.name + " cannot be played from " + clip.path +
                           " (" + (file.ok() ? std::string(Mix_GetError()) : file.reason) + ")");
    }
    chunks_[clip.path] = {c, uses_};
    if (c) {
        decodedBytes_ += c->alen;
        freeOverBudget();
    }
    return c;
}

void MixerAudio::freeOverBudget() {
    if (decodedBytes_ <= kDecodedBudgetBytes) return;
    auto playing = [&](const Mix_Chunk* c) {
        for (int ch = 0; ch < channelCount(); ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
        return false;
    };
    std::vector<std::pair<uint64_t, std::string>> old;
    for (const auto& [path, d] : chunks_)
        if (d.chunk && d.lastUse < uses_ && !playing(d.chunk)) old.emplace_back(d.lastUse, path);
    std::sort(old.begin(), old.end());
    for (const auto& [_, path] : old) {
        if (decodedBytes_ <= kDecodedBudgetBytes) break;
        auto it = chunks_.find(path);
        decodedBytes_ -= it->second.chunk->alen;
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
}

int MixerAudio::channelOf(uint64_t voice) const {
    if (voice == 0) return -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice == voice) return static_cast<int>(i);
    }
    return -1;
}

int MixerAudio::freeChannel() {
    int oldest = -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        int ch = static_cast<int>(i);
        if (!Mix_Playing(ch)) return ch;
        const Channel& c = channels_[i];
        if (!c.loop && (oldest < 0 || c.voice < channels_[static_cast<size_t>(oldest)].voice)) {
            oldest = ch;
        }
    }
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

uint64_t MixerAudio::play(const engine::AudioClip& clip, float volume, bool loop) {
    if (clip.missing || clip.path.empty()) return 0;
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    int ch = freeChannel();
    if (ch < 0) return 0;
    Mix_Volume(ch, mixerVolume(volume));
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return 0;
    channels_[static_cast<size_t>(ch)] = {++next_, loop};
    return next_;
}

void MixerAudio::stop(uint64_t voice) {
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channels_[static_cast<size_t>(ch)] = {};
    }
}

void MixerAudio::pause(uint64_t voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void MixerAudio::resume(uint64_t voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

void MixerAudio::setVolume(uint64_t voice, float volume) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixerVolume(volume));
}

bool MixerAudio::playing(uint64_t voice) const {
    int ch = channelOf(voice);
    // A paused channel still counts as playing for SDL_mixer, as it does for the engine.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::setMuted(bool muted) {
    muted_ = muted;
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace sdl
