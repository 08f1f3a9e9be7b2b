#pragma once
// The whole generation of the level packs: climbing, picking the tiers,
// checking every stage with the game's own hint solver, writing the files.

#include <cstdint>
#include <string>
#include <vector>

namespace levels {

struct PackOptions {
    uint64_t seed = 20261222;
    int threads = 2;
    std::string assets = "assets";
    std::vector<int> modes{1, 2};
    std::string findings = "tools/levels/data/unblock-hard.txt";  // the long search's findings
    size_t unblockRuns = 250;
    size_t escapeRuns = 120;
};

// Writes the level files of the chosen modes; false (with a message on stderr)
// when the templates cannot be read or a file cannot be written.
bool BuildPacks(const PackOptions& options);

}  // namespace levels
