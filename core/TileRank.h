#pragma once
// The rank of an arrangement of `count` distinct values taken from
// 0 .. universe - 1, in the order arrangements sort: 0 .. universe! /
// (universe - count)! - 1 (a Lehmer code). With count == universe it ranks a
// whole permutation. The tile tables index layouts and placements by it.

#include <cstdint>

inline uint32_t ArrangementRank(const uint8_t* values, int count, int universe) {
    uint32_t rank = 0;
    uint32_t used = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t bit = 1u << values[i];
        const int smallerUnused = values[i] - __builtin_popcount(used & (bit - 1));
        rank = rank * static_cast<uint32_t>(universe - i) + static_cast<uint32_t>(smallerUnused);
        used |= bit;
    }
    return rank;
}
