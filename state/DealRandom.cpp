/*
 * Holds one engine beside its seed, created on first use.
 */
#include "state/DealRandom.h"

#include <random>

namespace {
struct Source {
    // Must stay above engine, whose initialiser reads it: members initialise in declaration order.
    uint32_t seed = std::random_device{}();
    TileRandom engine{seed};
};
Source& Get() {
    static Source source;
    return source;
}
}  // namespace

namespace DealRandom {

TileRandom& Engine() {
    return Get().engine;
}

void Seed(uint32_t seed) {
    Get().seed = seed;
    Get().engine.seed(seed);
}

uint32_t CurrentSeed() {
    return Get().seed;
}

}  // namespace DealRandom
