#pragma once
// blockaway-solve --mode 3: a number-tile board given as text, solved by the
// game's hint solver or by the A* solver, reported as one JSON line.

#include <optional>
#include <string>

#include "core/TileLayout.h"

// The board from "N N ... 0" (row by row, 0 the gap, blanks or commas between
// numbers, the size from the count). nullopt with one line saying what is
// wrong: a word that is no number, a count that is no square board of
// 3 x 3 .. 10 x 10, a number repeated or missing.
std::optional<TileLayout> ParseTiles(const std::string& text, std::string& why);

// Solves and prints the JSON line
// {"mode":3,"size":N,"solved":B,"moves":K,"optimal":B,"steps":[...],"ms":T};
// returns the exit status: 0 solved, 3 no solution (unsolvable, or the A*
// search's node budget ran out).
int SolveTilesCommand(const TileLayout& board, bool astar);
