#pragma once
// The random source of dealing (number-tile shuffles, daily layouts). One
// engine per run, seeded once: the --seed flag makes a run repeatable; without
// it the seed comes from the system's entropy.

#include <cstdint>

#include "core/TileRandom.h"

namespace DealRandom {

TileRandom& Engine();
void Seed(uint32_t seed);
uint32_t CurrentSeed();  // the seed the engine was last seeded with

}  // namespace DealRandom
