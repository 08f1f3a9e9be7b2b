#pragma once
// The measures of one stage that the pack generator chooses by and the level
// check holds the shipped files to (StageStudy.h), for each mode's positions.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "tools/levels/EscapeBoard.h"
#include "tools/levels/UnblockBoard.h"

namespace levels {

struct StageFacts {
    bool ok = false;  // the cluster was enumerated: solvable and within the limit
    int length = -1;  // optimum of the start
    int hardest = -1; // optimum of the cluster's hardest position
    int away = 0;     // moves of the escape block away from the exit that every optimal solution needs
    int mustMove = 0; // blocks besides the escape block that every optimal solution moves
    int frozen = 0;   // blocks that never move anywhere in the cluster
    int idleWalls = 0;  // walls that stop no move anywhere in the cluster
    int filler = 0;   // blocks and walls whose removal leaves the optimum as it is
    int blocks = 0;   // movable blocks, the escape block included
    int walls = 0;
    size_t size = 0;  // positions in the cluster
    std::string cluster;  // the cluster's name; ESCAPE merges mirror images
    // Block codes (kind and cells), sorted, for the one-block-twin test; ESCAPE
    // also keeps those of the mirror image.
    std::vector<uint64_t> pieces, mirrored;

    // The order of stages inside a tier: what a player feels first.
    std::tuple<int, int, int> Difficulty() const { return {length, away, mustMove}; }
};

// `filler` false skips the removal searches (the generator counts filler itself).
StageFacts UnblockFacts(const UnblockBoard& board, size_t limit, bool filler = true);
StageFacts EscapeFacts(const EscapeBoard& board, const EscapeShapes& shapes, size_t limit, bool filler = true);

// Whether two stages differ by one block at most: one block moved, added,
// removed or put in another's place (ESCAPE: also against the mirror image).
bool OneBlockTwins(const StageFacts& a, const StageFacts& b);

}  // namespace levels
