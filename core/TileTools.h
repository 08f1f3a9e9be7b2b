#pragma once
// Further shuffling and parity routines of the number-tile mode, kept beside
// the dealer (TileGrid::RandomArr) that the board uses. The parity rule here
// holds for odd board widths only.

#include <vector>

#include "core/TileLayout.h"
#include "core/TileRandom.h"

namespace Tools {

// Pairs i < j of non-zero numbers with arr[j] < arr[i].
int getInvCount(const std::vector<int>& arr);
// The inversion count is even.
bool isSolvable(const std::vector<int>& puzzle);
// A permutation of 0 .. length - 1, redrawn while its inversion count is odd.
std::vector<int> RandomArr(int length, TileRandom& random);
// RandomArr of length * length numbers, cut into rows of `length`.
TileLayout Random2DArr(int length, TileRandom& random);

}  // namespace Tools
