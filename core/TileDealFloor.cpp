/*
 * Rates a deal by a move count and redraws random deals until one is unsolved and reaches the
 * floor for its size.
 */
#include "core/TileDealFloor.h"

#include <algorithm>
#include <array>

#include "core/EightPuzzleTable.h"
#include "core/TileGrid.h"
#include "core/TileSearch.h"

int DealFloor(int size) {
    // Mean of a random deal, measured: 3 x 3 shortest 22; bounds 4 x 4 40,
    // 5 x 5 79, 6 x 6 137, 7 x 7 220, 8 x 8 335, 9 x 9 479, 10 x 10 660.
    constexpr std::array<int, 8> kFloor{16, 24, 48, 84, 132, 200, 288, 396};
    if (size < 3) return 0;
    // Entry 0 is 3 x 3: size 5 reads entry 2, 48, and sizes above 10 read 396.
    return kFloor[static_cast<size_t>(std::min(size, 10) - 3)];
}

int DealDifficulty(const TileLayout& layout) {
    return layout.size == 3 ? eight::Distance(layout) : TileLowerBound(layout);
}

bool DealIsFair(const TileLayout& layout) {
    return !IsGoalLayout(layout) && DealDifficulty(layout) >= DealFloor(layout.size);
}

TileLayout DealFairLayout(int size, TileRandom& random) {
    while (true) {
        TileLayout deal = TileGrid::RandomArr(size, random);
        // Below 3 the first draw is returned, even a solved one.
        if (size < 3 || DealIsFair(deal)) return deal;
    }
}
