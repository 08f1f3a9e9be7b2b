#pragma once
// The cells of an n x n number-tile board (row by row) as lookup tables: the
// Manhattan distance between any two and the cells beside each. The
// large-board searches ask for these at every node; worked out, each would
// cost a division per row and column.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

class TileCells {
public:
    explicit TileCells(int n)
        : cells_(n * n), distance_(static_cast<size_t>(n) * n * n * n), beside_(static_cast<size_t>(n) * n) {
        for (int a = 0; a < cells_; ++a) {
            const int r = a / n, c = a % n;
            for (int b = 0; b < cells_; ++b)
                distance_[static_cast<size_t>(a) * cells_ + b] =
                    static_cast<uint8_t>(std::abs(r - b / n) + std::abs(c - b % n));
            beside_[a] = {static_cast<int8_t>(r > 0 ? a - n : -1), static_cast<int8_t>(r + 1 < n ? a + n : -1),
                          static_cast<int8_t>(c > 0 ? a - 1 : -1), static_cast<int8_t>(c + 1 < n ? a + 1 : -1)};
        }
    }
    int Distance(int a, int b) const { return distance_[static_cast<size_t>(a) * cells_ + b]; }
    // The same as one table, a row of cells per cell.
    const uint8_t* Distances() const { return distance_.data(); }
    // Above, below, left, right; -1 off the board.
    const std::array<int8_t, 4>& Beside(int cell) const { return beside_[cell]; }

private:
    int cells_;
    std::vector<uint8_t> distance_;
    std::vector<std::array<int8_t, 4>> beside_;
};
