#pragma once
// The random source of the tile dealers. Callers seed it, so a deal can be
// replayed from its seed.

#include <random>

using TileRandom = std::mt19937;

// Uniform in 0 .. count - 1 (count >= 1).
inline int DrawIndex(TileRandom& random, int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}
