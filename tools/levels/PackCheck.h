#pragma once
// `blockaway-levels --check DIR`: holds a folder of level files to every rule
// the generator follows and prints the figures of each tier.
//
// Per stage: the stage rules of the boards; `bestStep` equal to the game's hint
// solver and to the generator's own search; inside its tier's band (the
// tutorial no longer than its limit); at most two moves easier than the
// hardest position of its cluster; no filler block or wall, no block that
// never moves, no wall that stops nothing. Per tier: the stage count, never
// easier than the stage before (optimum, then steps back, then blocks that must
// move), no two stages one block apart. Per mode: no cluster twice (ESCAPE
// mirror images merged). The figures of tier 8's hard end are printed against
// their goals (TierBands.h), which the long search has to reach.

#include <string>

namespace levels {

struct CheckOptions {
    std::string levelDir;   // the folder of <mode>-<tier>.json
    std::string templates;  // BlockTemplates.json; empty: beside levelDir's parent
    int threads = 4;
};

// Prints the table and every failure (stdout); true when all rules hold.
bool CheckPacks(const CheckOptions& options);

}  // namespace levels
