#include "platform/engine/random.h"

namespace engine {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::setSeed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    s_[0] = splitmix(x);
    s_[1] = splitmix(x);
}

// xoroshiro128++
uint32_t Random::next32() {
    uint64_t s0 = s_[0], s1 = s_[1];
    uint64_t result = rotl(s0 + s1, 17) + s0;
    s1 ^= s0;
    s_[0] = rotl(s0, 49) ^ s1 ^ (s1 << 21);
    s_[1] = rotl(s1, 28);
    return static_cast<uint32_t>(result >> 32);
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Multiply-shift keeps the mapping unbiased enough for game use and free of loops.
    uint64_t r = (static_cast<uint64_t>(next32()) * span) >> 32;
    return static_cast<int>(lo + static_cast<int64_t>(r));
}

float Random::range(float lo, float hi) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    float t = static_cast<float>(next32() >> 8) / 16777215.f;
    return lo + (hi - lo) * t;
}

}  // namespace engine
