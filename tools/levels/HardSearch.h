#pragma once
// The long search for the hardest UNBLOCK stages, run once and kept as data
// (tools/levels/data/unblock-hard.txt): many hill climbs with one or two walls,
// each recording the positions of at least `keepFloor` moves it reaches. It
// may start from seed boards (tools/levels/data/unblock-seeds.txt holds the
// hard end of the packs this generator made before). The
// pack generation reads the file back as part of its pool, so the shipped tier 8
// does not depend on finding such rare stages again within its time budget.

#include <cstdint>
#include <string>

namespace levels {

struct HardSearchOptions {
    uint64_t seed = 20261224;
    size_t runs = 2000;
    int threads = 4;
    int keepFloor = 34;
    std::string seeds;  // boards to start from, in the findings' format; empty: none
    std::string out;  // findings: "<length> <board text>" per line, in run order
};

// Appends nothing: the file is written afresh, batch by batch, so a search cut
// short still leaves every finished batch. False when the file cannot be written.
bool RunHardSearch(const HardSearchOptions& options);

}  // namespace levels
