#pragma once
// The cells beside each cell of an N x N number-tile board (cells row by row),
// in ascending order (above, left, right, below), the rest of the four padded
// with -1. The order is part of what a seeded random walk deals, so it stays.

#include <array>
#include <cstdint>

template <int N>
constexpr std::array<std::array<int8_t, 4>, N * N> TileNeighbours() {
    std::array<std::array<int8_t, 4>, N * N> n{};
    for (int p = 0; p < N * N; ++p) {
        const int r = p / N, c = p % N;
        int k = 0;
        n[p] = {-1, -1, -1, -1};
        if (r > 0) n[p][k++] = static_cast<int8_t>(p - N);
        if (c > 0) n[p][k++] = static_cast<int8_t>(p - 1);
        if (c < N - 1) n[p][k++] = static_cast<int8_t>(p + 1);
        if (r < N - 1) n[p][k++] = static_cast<int8_t>(p + N);
    }
    return n;
}
