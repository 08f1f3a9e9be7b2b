/*
 * Tests by parity whether a number layout can reach the goal. A merge sort over a flat copy of the
 * cells counts the inversions through the static counters, the empty cell's share is taken out,
 * and the board's width picks the rule.
 */
#include "core/TileSolvability.h"

#include "engine/base/Log.h"

bool detect::detect_puzzle(const TileLayout& puzzle2D, int puzzle_size, int zero_row) {
    const size_t count = static_cast<size_t>(puzzle_size) * puzzle_size;
    if (puzzle_size < 1 || puzzle2D.size != puzzle_size || puzzle2D.cells.size() != count) {
        eng::LogWarning("detect_puzzle: layout does not match size " + std::to_string(puzzle_size));
        return false;
    }
    std::vector<int> flat = puzzle2D.cells;
    int zeroAt = 0;
    for (size_t i = 0; i < flat.size(); ++i)
        if (flat[i] == 0) zeroAt = static_cast<int>(i);

    swaps = 0;
    sizeL = 0;
    calc_swaps(flat, 0, static_cast<int>(flat.size()) - 1);
    // The 0 sorts before every tile, so it adds one inversion per number in front of it.
    const int tileInversions = swaps - zeroAt;
    auto isOdd = [](int v) { return v % 2 != 0; };
    // A tile moved along a column passes width - 1 others. On an odd width that is an even number,
    // so inversion parity never changes; on an even width it flips together with the empty cell's
    // row. The 4 x 4 goal has 0 inversions and row 3, an odd sum.
    if (puzzle_size % 2 == 1) return !isOdd(tileInversions);
    return isOdd(tileInversions + zero_row);
}

void detect::calc_swaps(std::vector<int>& arr, int start, int end) {
    if (start < end) {
        const int mid = (start + end) / 2;
        calc_swaps(arr, start, mid);
        calc_swaps(arr, mid + 1, end);
        merge_swap(arr, start, mid, end);
    }
}

void detect::merge_swap(std::vector<int>& arr, int start, int mid, int end) {
    // Left numbers not yet merged. Merging 2 5 with 1 3, the 1 adds 2 and the 3 adds 1: three
    // inversions.
    sizeL = mid - start + 1;
    std::vector<int> merged;
    merged.reserve(static_cast<size_t>(end - start + 1));
    int k = start;
    int i = mid + 1;
    while (k <= mid && i <= end) {
        if (arr[k] < arr[i]) {
            merged.push_back(arr[k++]);
            --sizeL;
        } else {
            merged.push_back(arr[i++]);
            swaps += sizeL;  // every unmerged left number is greater than arr[i]
        }
    }
    while (k <= mid) merged.push_back(arr[k++]);
    while (i <= end) merged.push_back(arr[i++]);
    for (size_t j = 0; j < merged.size(); ++j) arr[start + j] = merged[j];
}
