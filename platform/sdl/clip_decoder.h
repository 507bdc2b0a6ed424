// Clips decoded whole into what the sound device plays: Ogg Vorbis (every sound the game ships)
// through libvorbisfile, and WAV through SDL's own reader, both converted to 16-bit stereo at
// the device's rate by SDL's audio stream, so the mixer only adds samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

/// Interleaved 16-bit stereo frames (left, right) at the device's rate.
using Pcm = std::vector<int16_t>;

/// The whole clip in `bytes` at `rate` frames a second; nullopt with the reason in `error` for
/// bytes that are neither Ogg Vorbis nor WAV, that are damaged, or that decode to more than
/// `kMaxDecodedBytes`.
std::optional<Pcm> decodeClip(std::string_view bytes, int rate, std::string* error);

/// Some six minutes at 44.1 kHz: far over any clip, and a damaged length cannot claim more.
constexpr size_t kMaxDecodedBytes = size_t{64} << 20;

}  // namespace sdl
