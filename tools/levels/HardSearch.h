#pragma once
// The long search for the hardest UNBLOCK stages, run once and kept as data
// (tools/levels/data/unblock-hard.txt). It walks over block sets (the blocks'
// lines and lengths and the walls, whatever their places), each scored by the
// census of all its positions (UnblockCensus.h): every round expands the
// hardest block sets not yet expanded by counting every block set one change
// away (a block added, removed or exchanged for another, a wall added, removed
// or moved, at most two walls), and keeps the clusters its censuses meet
// (every one of `wideFloor` moves or more; below that, down to `keepFloor`,
// each set's hardest, a capped number of each length). Its first frontier is
// read from seed files (earlier findings and the hard end of earlier packs).
// The pack generation reads the findings back as part of its pool, so the
// shipped upper tiers do not depend on finding such rare stages again within
// its time budget.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levels/UnblockBoard.h"

namespace levels {

struct HardSearchOptions {
    size_t rounds = 100;
    int threads = 4;
    int keepFloor = 30;   // clusters this long or longer are written
    int growFloor = 32;   // block sets this hard or harder may be expanded later
    size_t perRound = 32;  // block sets expanded in one round
    // Below this length only a block set's hardest cluster is written, and at
    // most `perLength` clusters of each length: enough for the tiers below the
    // hardest, without a findings file of millions of lines.
    int wideFloor = 40;
    size_t perLength = 1000;
    std::vector<std::string> seeds;  // boards to start from, in the findings' format
    std::string out;  // findings: "<length> <board text>" per line, in the order found
};

// The file is written afresh, round by round, so a search cut short still
// leaves every finished round; the same options give the same file whatever
// the thread count. False when a file cannot be read or written.
bool RunHardSearch(const HardSearchOptions& options);

// The block sets one change away from `board`'s (see above), each with its
// blocks in some place on their lines: only the set matters to the census.
std::vector<UnblockBoard> NeighbourSets(const UnblockBoard& board, int maxWalls);

}  // namespace levels
