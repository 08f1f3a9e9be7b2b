#pragma once
// Every position of one UNBLOCK block set (the blocks' lines and lengths and
// the walls), split into clusters: the hardest position over all of them. The
// hard search climbs on this measure, which does not depend on where a
// mutated block happened to land, so neighbouring block sets score alike and
// the climb can follow the slope.

#include <cstddef>
#include <cstdint>

#include "tools/levels/Climb.h"
#include "tools/levels/UnblockBoard.h"

namespace levels {

// The hardest solvable position of `board`'s block set, and in `peaks` the
// hardest position of each other cluster of at least `peakFloor` moves;
// length -1 when the set has more than `limit` positions.
Scored<UnblockBoard> UnblockCensus(const UnblockBoard& board, size_t limit, int peakFloor = INT32_MAX);

}  // namespace levels
