#include "tools/levels/HardSearch.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/levels/BoardText.h"
#include "tools/levels/Climb.h"
#include "tools/levels/Parallel.h"
#include "tools/levels/UnblockCensus.h"
#include "tools/levels/UnblockMode.h"

namespace levels {

namespace {

// The climb's view of a block set: scored by its hardest position over all of
// its clusters, not only the cluster of the position it was handed.
struct BlockSetMode {
    using Board = UnblockBoard;
    UnblockMode base;
    size_t limit = 400000;
    Board RandomBoard(Rng& rng) const { return base.RandomBoard(rng); }
    Board Mutate(const Board& b, Rng& rng) const { return base.Mutate(b, rng); }
    int peakFloor = INT32_MAX;
    Scored<Board> Evaluate(const Board& b) const { return UnblockCensus(b, limit, peakFloor); }
    std::string Key(const Board& b) const { return b.Key(); }
};

}  // namespace

// Rounds of climbs: the first from random boards, each later one from the
// hardest distinct finds so far (an elite), so the search keeps pushing on the
// hills it has found instead of starting at the foot of new ones each time.
bool RunHardSearch(const HardSearchOptions& options) {
    UnblockOptions o;
    o.minBlocks = 9;
    o.maxBlocks = 13;
    o.wallPercent = 75;
    o.maxWalls = 2;
    o.stateLimit = 120000;
    o.peakFloor = options.keepFloor;
    BlockSetMode mode{UnblockMode(o), 400000, options.keepFloor};
    std::FILE* out = std::fopen(options.out.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "blockaway-levels: cannot write %s\n", options.out.c_str());
        return false;
    }
    constexpr size_t kRound = 32;
    constexpr size_t kElite = 48;
    std::map<std::string, std::pair<int, UnblockBoard>> found;  // by board key
    int best = 0;
    if (!options.seeds.empty()) {
        std::FILE* in = std::fopen(options.seeds.c_str(), "r");
        if (!in) {
            std::fprintf(stderr, "blockaway-levels: cannot read %s\n", options.seeds.c_str());
            std::fclose(out);
            return false;
        }
        std::vector<UnblockBoard> seeds;
        int length = 0;
        char text[64];
        while (std::fscanf(in, "%d %63s", &length, text) == 2)
            if (auto b = UnblockFromText(text)) seeds.push_back(*b);
        std::fclose(in);
        // Seeds of one block set give one census; the elite keeps it once.
        auto scored = ParallelMap(seeds.size(), options.threads, [&](size_t i) { return mode.Evaluate(seeds[i]); });
        for (const auto& s : scored)
            if (s.length >= options.keepFloor) found[s.board.Key()] = {s.length, s.board};
        std::printf("hard search: %zu seeds, %zu block sets\n", seeds.size(), found.size());
    }
    for (size_t first = 0, round = 0; first < options.runs; first += kRound, ++round) {
        std::vector<UnblockBoard> elite;
        if (!found.empty()) {
            std::vector<std::pair<int, std::string>> ranked;
            for (const auto& [key, f] : found) ranked.emplace_back(-f.first, key);
            std::sort(ranked.begin(), ranked.end());
            for (size_t i = 0; i < ranked.size() && elite.size() < kElite; ++i)
                elite.push_back(found[ranked[i].second].second);
        }
        const size_t count = std::min(kRound, options.runs - first);
        auto runs = ParallelMap(count, options.threads, [&](size_t k) {
            const size_t run = first + k;
            // A quarter of each round still starts afresh, to find new hills.
            const UnblockBoard* from = elite.empty() || k % 4 == 0 ? nullptr : &elite[(run * 7) % elite.size()];
            return ClimbFrom(mode, from, MixSeed(options.seed, run), static_cast<uint32_t>(run), 1000, 300,
                             options.keepFloor, 4);
        });
        for (const auto& r : runs)
            for (const auto& c : r) {
                if (c.length < options.keepFloor || found.count(c.key)) continue;
                found[c.key] = {c.length, c.board};
                std::fprintf(out, "%d %s\n", c.length, UnblockText(c.board).c_str());
                best = std::max(best, c.length);
            }
        std::fflush(out);
        std::printf("hard search: %zu of %zu runs, %zu findings, hardest %d\n", first + count, options.runs,
                    found.size(), best);
        std::fflush(stdout);
    }
    std::fclose(out);
    return true;
}

}  // namespace levels
