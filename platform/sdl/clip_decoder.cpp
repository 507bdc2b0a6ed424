#include "platform/sdl/clip_decoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace sdl {

namespace {

constexpr int kDeviceChannels = 2;
constexpr size_t kFrameBytes = kDeviceChannels * sizeof(int16_t);

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

/// Samples of any format SDL knows, as they came from a file.
struct Source {
    const void* data = nullptr;
    size_t bytes = 0;
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 0;
    int rate = 0;
};

bool convert(const Source& in, int rate, Pcm& out, std::string* error) {
    // SDL's resampler has no room for ratios far past any real clip's (a rate of megahertz makes
    // its filter's size negative).
    if (in.channels < 1 || in.channels > 8) {
        return fail(error, std::to_string(in.channels) + " channels are not a clip's");
    }
    if (in.rate < 1000 || in.rate > 384000) {
        return fail(error, "a rate of " + std::to_string(in.rate) + " Hz is not a clip's");
    }
    size_t inFrameBytes = SDL_AUDIO_BITSIZE(in.format) / 8 * static_cast<size_t>(in.channels);
    double frames = static_cast<double>(in.bytes / inFrameBytes) * rate / in.rate;
    if (frames * kFrameBytes > kMaxDecodedBytes) return fail(error, "it is too long");
    if (in.format == AUDIO_S16SYS && in.channels == kDeviceChannels && in.rate == rate) {
        out.resize(in.bytes / kFrameBytes * kDeviceChannels);
        std::memcpy(out.data(), in.data, out.size() * sizeof(int16_t));
        return true;
    }
    std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> stream(
        SDL_NewAudioStream(in.format, static_cast<Uint8>(in.channels), in.rate, AUDIO_S16SYS,
                           kDeviceChannels, rate),
        SDL_FreeAudioStream);
    if (!stream) return fail(error, std::string("cannot convert it: ") + SDL_GetError());
    // The stream's resampler holds its last few milliseconds back, even when flushed: silence
    // after the clip pushes them out, and the output is cut at the clip's own length. Fed a
    // block at a time, the stream's buffers stay small.
    const size_t length = static_cast<size_t>(std::llround(frames)) * kDeviceChannels;
    out.clear();
    out.reserve(length);
    // What the stream has ready goes to `out`, up to the clip's length.
    auto take = [&] {
        size_t have = out.size();
        size_t ready =
            static_cast<size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(int16_t);
        out.resize(have + std::min(length - have, ready));
        int got = SDL_AudioStreamGet(stream.get(), out.data() + have,
                                     static_cast<int>((out.size() - have) * sizeof(int16_t)));
        out.resize(have + static_cast<size_t>(std::max(got, 0)) / sizeof(int16_t));
        return got >= 0;
    };
    auto put = [&](const void* block, size_t bytes) {
        return SDL_AudioStreamPut(stream.get(), block, static_cast<int>(bytes)) == 0 && take();
    };
    const auto* samples = static_cast<const Uint8*>(in.data);
    const size_t whole = in.bytes / inFrameBytes * inFrameBytes;
    const size_t block = (size_t{64} << 10) / inFrameBytes * inFrameBytes;
    for (size_t done = 0; done < whole; done += block) {
        if (!put(samples + done, std::min(block, whole - done))) {
            return fail(error, std::string("cannot convert it: ") + SDL_GetError());
        }
    }
    const std::vector<Uint8> silence(inFrameBytes * static_cast<size_t>(in.rate / 20 + 1),
                                     in.format == AUDIO_U8 ? 0x80 : 0);
    if (!put(silence.data(), silence.size()) || SDL_AudioStreamFlush(stream.get()) != 0 ||
        !take()) {
        return fail(error, std::string("cannot convert it: ") + SDL_GetError());
    }
    return true;
}

// libvorbisfile reads the clip from memory through these.
struct Memory {
    std::string_view bytes;
    size_t at = 0;
};

size_t readMemory(void* to, size_t size, size_t count, void* from) {
    auto* m = static_cast<Memory*>(from);
    size_t n = std::min(size * count, m->bytes.size() - m->at);
    std::memcpy(to, m->bytes.data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

int seekMemory(void* from, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(from);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                            : static_cast<ogg_int64_t>(m->bytes.size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->bytes.size())) return -1;
    m->at = static_cast<size_t>(to);
    return 0;
}

long tellMemory(void* from) {
    return static_cast<long>(static_cast<Memory*>(from)->at);
}

std::string vorbisError(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not Vorbis";
        case OV_EBADHEADER:
            return "a damaged Vorbis header";
        case OV_EVERSION:
            return "an unknown Vorbis version";
        case OV_EBADLINK:
            return "a damaged Ogg page";
        default:
            return "a damaged Ogg stream (" + std::to_string(code) + ")";
    }
}

bool decodeVorbis(std::string_view bytes, int rate, Pcm& out, std::string* error) {
    Memory memory{bytes};
    OggVorbis_File file;
    ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (int r = ov_open_callbacks(&memory, &file, nullptr, 0, callbacks); r < 0) {
        return fail(error, "it holds " + vorbisError(r));
    }
    std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> close(&file, ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels <= 0) return fail(error, "it holds no Vorbis stream");
    const int channels = info->channels;
    const long sourceRate = info->rate;
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
    Pcm samples;  // in the file's channels and rate
    if (ogg_int64_t total = ov_pcm_total(&file, -1); total > 0) {
        if (static_cast<double>(total) * frameBytes > kMaxDecodedBytes) {
            return fail(error, "it is too long");
        }
        samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(channels));
    }
    constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
    int16_t block[8192];
    for (;;) {
        int link = 0;
        long n =
            ov_read(&file, reinterpret_cast<char*>(block), sizeof block, kBigEndian, 2, 1, &link);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a page lost or out of sequence; what follows still plays
        if (n < 0) return fail(error, "it holds " + vorbisError(static_cast<int>(n)));
        const vorbis_info* now = ov_info(&file, link);
        if (!now || now->channels != channels || now->rate != sourceRate) {
            return fail(error, "its format changes within the clip");
        }
        if ((samples.size() + static_cast<size_t>(n) / 2) * sizeof(int16_t) > kMaxDecodedBytes) {
            return fail(error, "it is too long");
        }
        samples.insert(samples.end(), block, block + n / 2);
    }
    // Music is stereo at the device's usual rate: kept as decoded, without a second copy.
    if (channels == kDeviceChannels && sourceRate == rate) {
        out = std::move(samples);
        return true;
    }
    Source source{samples.data(), samples.size() * sizeof(int16_t), AUDIO_S16SYS, channels,
                  static_cast<int>(sourceRate)};
    return convert(source, rate, out, error);
}

// SDL's WAV reader allocates what a chunk's header claims before it reads the chunk (and takes a
// file without its RIFF header too), so a damaged header could claim gigabytes: only a RIFF file
// whose every chunk fits in it goes to SDL.
bool wholeWav(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return false;
    }
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = 0;
        for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<uint8_t>(bytes[at + 4 + i]);
        if (size > bytes.size() - at - 8) return false;
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return true;
}

bool decodeWav(std::string_view bytes, int rate, Pcm& out, std::string* error) {
    if (!wholeWav(bytes)) {
        return fail(error,
                    "neither Ogg Vorbis nor a whole WAV file (a chunk may claim more bytes "
                    "than the file holds)");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(error, SDL_GetError());
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &data, &length)) {
        return fail(error,
                    std::string("neither Ogg Vorbis nor a WAV file SDL reads: ") + SDL_GetError());
    }
    std::unique_ptr<Uint8, void (*)(Uint8*)> free(data, SDL_FreeWAV);
    return convert({data, length, wav.format, wav.channels, wav.freq}, rate, out, error);
}

}  // namespace

std::optional<Pcm> decodeClip(std::string_view bytes, int rate, std::string* error) {
    Pcm pcm;
    bool ogg = bytes.substr(0, 4) == "OggS";
    if (!(ogg ? decodeVorbis(bytes, rate, pcm, error) : decodeWav(bytes, rate, pcm, error))) {
        return std::nullopt;
    }
    return pcm;
}

}  // namespace sdl
