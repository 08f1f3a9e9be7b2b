#pragma once
// The glue between the sliding boards and the hint solvers: blocks to a map
// string, the solver's sequence of cell parts back to HintSteps. The boards'
// ToMap / GetSln / Solver methods forward here, so both boards and the
// command-line solver share one implementation.

#include <string>
#include <vector>

#include "core/Level.h"

namespace SlidingHints {

// Which tail the map gets: UNBLOCK lists the horizontal letters and then the
// others; ESCAPE lists one group of characters per block kind (prefabIndex).
enum class Tail { Unblock, Escape };

// Builds the map of `blocks` (movable blocks then obstacles, the escape block
// first) on a board of row x col cells and writes each block's hrRoadSign.
// An empty list gives "". Cells outside the board are skipped with a warning.
std::string ToMap(std::vector<BlockData>& blocks, int row, int col, Tail tail);

// Turns consecutive cell parts into steps: for each pair, the block that moved
// and its top-left cell afterwards, `columns` being the board's width.
std::vector<HintStep> GetSln(const std::vector<BlockData>& blocks, const std::vector<std::string>& allNodes,
                             int columns);

// ToMap, the solver of the tail's mode, GetSln. Empty when there are no blocks
// or no solution; empty too when the start is already solved.
std::vector<HintStep> Solve(std::vector<BlockData>& blocks, int row, int col, Tail tail);

}  // namespace SlidingHints
