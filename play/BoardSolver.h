#pragma once
// The hint solver run on a live board: its blocks (movable ones first, the
// escape block leading, then the obstacles) go to the breadth-first solver of
// the board's mode, and the answer comes back as steps on block `index`es.

#include <vector>

#include "core/Level.h"
#include "core/SliderBoard.h"

// The shortest solution from the board's current cells; empty when the board
// is empty, already solved or has no solution.
std::vector<HintStep> SolveBoard(SliderBoard& board);
