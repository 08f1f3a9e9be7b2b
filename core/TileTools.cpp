/*
 * Counts inversions by comparing pairs and uses their parity to filter random permutations, which
 * can be cut into a square layout.
 */
#include "core/TileTools.h"

#include <numeric>

namespace Tools {

// Zero is skipped on both sides of a pair: 2 0 1 has one inversion, the 2 before the 1.
int getInvCount(const std::vector<int>& arr) {
    int count = 0;
    for (size_t i = 0; i < arr.size(); ++i)
        for (size_t j = i + 1; j < arr.size(); ++j)
            if (arr[i] != 0 && arr[j] != 0 && arr[j] < arr[i]) ++count;
    return count;
}

bool isSolvable(const std::vector<int>& puzzle) {
    return getInvCount(puzzle) % 2 == 0;
}

std::vector<int> RandomArr(int length, TileRandom& random) {
    if (length < 1) return {};
    std::vector<int> result(static_cast<size_t>(length));
    // Each draw removes its number from the pool, so none repeats. A result of odd parity is
    // thrown away whole and drawn again from a full pool.
    do {
        std::vector<int> pool(static_cast<size_t>(length));
        std::iota(pool.begin(), pool.end(), 0);
        for (int& slot : result) {
            const int k = DrawIndex(random, static_cast<int>(pool.size()));
            slot = pool[k];
            pool.erase(pool.begin() + k);
        }
    } while (getInvCount(result) % 2 != 0);
    return result;
}

TileLayout Random2DArr(int length, TileRandom& random) {
    if (length < 1) return {};
    TileLayout layout(length);
    layout.cells = RandomArr(length * length, random);
    return layout;
}

}  // namespace Tools
