#pragma once
// The generator's random source. The standard distributions differ between
// library versions, and the level files must come out byte for byte the same
// from the same seed, so the draws are written out here.

#include <cstdint>

namespace levels {

inline uint64_t MixSeed(uint64_t a, uint64_t b) {
    uint64_t z = a + 0x9E3779B97F4A7C15ull * (b + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t Next() {  // splitmix64
        state_ += 0x9E3779B97F4A7C15ull;
        return MixSeed(state_, 0);
    }
    // Uniform in [0, n); n > 0.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }  // inclusive
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t state_;
};

}  // namespace levels
