#pragma once
// Every position of one ESCAPE block set, split into its clusters. Hard ESCAPE
// stages are tight boards with two or three free cells, where a hill climb
// wanders; their block sets are few enough to list every position of each and
// take the hardest position of every cluster: the census finds each cluster
// once (with its mirror image, which the stage picker merges).

#include <vector>

#include "tools/levels/Climb.h"
#include "tools/levels/EscapeBoard.h"

namespace levels {

// `kinds`: the kinds of the blocks besides the escape block (indices into
// `shapes`); `walls`: fixed pieces that stand where they are. Returns the hardest position of every solvable cluster
// whose optimum is at least `minLength`, in the order the census meets them.
std::vector<Scored<EscapeBoard>> EscapeCensus(const EscapeShapes& shapes, std::vector<int> kinds, int minLength,
                                              const std::vector<EscapePiece>& walls = {});

}  // namespace levels
