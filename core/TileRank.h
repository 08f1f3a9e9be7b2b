#pragma once
// The rank of an arrangement of `count` distinct values taken from
// 0 .. universe - 1, in the order arrangements sort: 0 .. universe! /
// (universe - count)! - 1 (a Lehmer code). With count == universe it ranks a
// whole permutation. The tile tables index layouts and placements by it.

#include <cstdint>

// The set bits of x, written out: built for any x86-64 (no popcount
// instruction assumed), __builtin_popcount is a call into the runtime
// library, and the table sweeps rank every layout they reach.
inline int SetBits(uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

inline uint32_t ArrangementRank(const uint8_t* values, int count, int universe) {
    uint32_t rank = 0;
    uint32_t used = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t bit = 1u << values[i];
        const int smallerUnused = values[i] - SetBits(used & (bit - 1));
        rank = rank * static_cast<uint32_t>(universe - i) + static_cast<uint32_t>(smallerUnused);
        used |= bit;
    }
    return rank;
}
