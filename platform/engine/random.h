// The engine's one random source, seedable so that a run with the same seed and inputs repeats.
// Integer ranges exclude the upper bound (equal bounds give the lower one); float ranges
// include both bounds. The generator and the mappings are our own, so results do not depend
// on the standard library's distributions.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    /// An integer in [lo, hi); lo when hi <= lo.
    int range(int lo, int hi);
    /// A float in [lo, hi].
    float range(float lo, float hi);
    /// A float in [0, 1].
    float value() { return range(0.f, 1.f); }
    uint32_t next32();

private:
    uint64_t seed_ = 1;
    uint64_t s_[2] = {0, 0};
};

}  // namespace engine
