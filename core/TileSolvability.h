#pragma once
// The parity test that decides whether a number-tile layout can reach the goal
// (1 .. n*n - 1 row by row, the empty cell at the bottom right). It counts the
// inversions with a merge sort.

#include <vector>

#include "core/TileLayout.h"

class detect {
public:
    // Solvable toward the goal. `zero_row` is the empty cell's row, from 0 at the
    // top. A layout that is not puzzle_size x puzzle_size is never solvable.
    static bool detect_puzzle(const TileLayout& puzzle2D, int puzzle_size, int zero_row);

    // Sorts arr[start..end] and adds its inversions to `swaps`.
    static void calc_swaps(std::vector<int>& arr, int start, int end);
    static void merge_swap(std::vector<int>& arr, int start, int mid, int end);

    // Counters of the running test; reset at the start of every detect_puzzle.
    static inline int swaps = 0;
    static inline int sizeL = 0;
};
