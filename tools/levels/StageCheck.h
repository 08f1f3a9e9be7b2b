#pragma once
// Reading stage records back into the generator's positions, and the
// optimal lengths the checks compare against `bestStep`.

#include <optional>

#include "core/Level.h"
#include "tools/levels/EscapeBoard.h"
#include "tools/levels/UnblockBoard.h"

namespace levels {

// The position of an UNBLOCK stage; nullopt when a block is not a straight
// line of 2 or 3 cells (walls: 1 cell) or the escape block is not first.
std::optional<UnblockBoard> UnblockBoardFrom(const Level& level);

// The position of an ESCAPE stage; nullopt when a record's prefabIndex has no
// kind in `shapes` or its cells are not that kind's shape at its first cell.
std::optional<EscapeBoard> EscapeBoardFrom(const Level& level, const EscapeShapes& shapes);

// Optimal length of the stage by the generator's own search (mode 1 or 2);
// -1 when the record cannot be read or the stage has no solution.
int ReferenceLength(const Level& level, int model, const EscapeShapes& escapeShapes);

// Length of the solution the game's own hint solver finds from the stage's
// start, the blocks handed over as the boards hold them (movable blocks, then
// obstacles, each list in file order); -1 when it finds none.
int GameSolverLength(const Level& level, int model);

}  // namespace levels
