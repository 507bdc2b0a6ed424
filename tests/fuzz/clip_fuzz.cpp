// A clip decoded whole for the sound device: Ogg Vorbis through libvorbisfile, WAV through SDL,
// both converted to 16-bit stereo at the device's rate.
#include "fuzz.h"
#include "platform/sdl/clip_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<sdl::Pcm> pcm = sdl::decodeClip(fuzz::text(data, size), 44100, &error);
    if (pcm) {
        fuzz::require(pcm->size() % 2 == 0, "whole stereo frames");
        fuzz::require(pcm->size() * sizeof(int16_t) <= sdl::kMaxDecodedBytes, "within the cap");
    } else {
        fuzz::require(!error.empty(), "a reason for a clip that cannot be decoded");
    }
    return 0;
}
