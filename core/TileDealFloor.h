#pragma once
// The floor under a fair number-tile deal: the clock of ZUVEDA judges the
// player, so a deal that is already solved, or that a handful of moves
// solves, would give a best time for nothing. A deal below the floor of its
// size is drawn again.

#include "core/TileLayout.h"
#include "core/TileRandom.h"

// The fewest moves a deal may need: on 3 x 3 its shortest solution, on
// larger boards its Manhattan-plus-linear-conflict bound (about six tenths
// of a random deal's mean, so few are drawn again).
int DealFloor(int size);
// The bound the floor is held against (the shortest solution on 3 x 3).
int DealDifficulty(const TileLayout& layout);
bool DealIsFair(const TileLayout& layout);
// TileGrid::RandomArr, drawn again until the deal is fair.
TileLayout DealFairLayout(int size, TileRandom& random);
