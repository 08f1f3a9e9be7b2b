#include "tools/levels/HardSearch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "tools/levels/BoardText.h"
#include "tools/levels/Parallel.h"
#include "tools/levels/Rng.h"
#include "tools/levels/StateIndex.h"
#include "tools/levels/UnblockCensus.h"

namespace levels {

namespace {

constexpr size_t kCensusLimit = 400000;

// Every kind of block a set may gain: either orientation and length on any
// line, except horizontal blocks in the exit row, which would wall the escape
// block in.
std::vector<UnblockPiece> PieceKinds() {
    std::vector<UnblockPiece> kinds;
    for (int vertical = 0; vertical < 2; ++vertical)
        for (int length = 2; length <= 3; ++length)
            for (int line = 0; line < kUnblockSize; ++line)
                if (vertical || line != kUnblockExitRow) kinds.push_back({vertical == 1, length, line, 0});
    return kinds;
}

// Whether every line still has room for its blocks and walls; a set that
// fails has no position at all, and the census need not find that out.
bool LinesHaveRoom(const UnblockBoard& b) {
    std::array<int, kUnblockSize> rows{}, cols{};
    for (const UnblockPiece& p : b.pieces) (p.vertical ? cols : rows)[p.line] += p.length;
    for (int w : b.walls) {
        ++rows[w / kUnblockSize];
        ++cols[w % kUnblockSize];
    }
    for (int i = 0; i < kUnblockSize; ++i)
        if (rows[i] > kUnblockSize || cols[i] > kUnblockSize) return false;
    return true;
}

uint64_t TextHash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A block set in a few bytes, so that millions of them fit in memory: a byte
// per block (orientation, length, line; the escape block first), a separator,
// a byte per wall cell.
std::string PackedSet(const UnblockBoard& b) {
    std::string key;
    for (const UnblockPiece& p : b.pieces) key.push_back(static_cast<char>(p.vertical * 64 + p.length * 8 + p.line));
    std::sort(key.begin() + 1, key.end());
    key.push_back('\x7f');
    std::string walls;
    for (int w : b.walls) walls.push_back(static_cast<char>(w));
    std::sort(walls.begin(), walls.end());
    return key + walls;
}

UnblockBoard UnpackedSet(const std::string& key) {
    UnblockBoard b;
    size_t i = 0;
    for (; i < key.size() && key[i] != '\x7f'; ++i) {
        const int c = key[i];
        b.pieces.push_back({c >= 64, c / 8 % 8, c % 8, 0});
    }
    for (++i; i < key.size(); ++i) b.walls.push_back(key[i]);
    return b;
}

}  // namespace

std::vector<UnblockBoard> NeighbourSets(const UnblockBoard& board, int maxWalls) {
    static const std::vector<UnblockPiece> kinds = PieceKinds();
    std::vector<UnblockBoard> out;
    auto offer = [&](UnblockBoard b) {
        if (b.pieces.size() <= kUnblockMaxPieces && LinesHaveRoom(b)) out.push_back(std::move(b));
    };
    const size_t n = board.pieces.size();
    for (size_t i = 1; i < n; ++i) {
        offer(board.Without(i));
        for (const UnblockPiece& k : kinds) {
            const UnblockPiece& p = board.pieces[i];
            if (k.vertical == p.vertical && k.length == p.length && k.line == p.line) continue;
            UnblockBoard b = board;
            b.pieces[i] = k;
            offer(std::move(b));
        }
    }
    for (const UnblockPiece& k : kinds) {
        UnblockBoard b = board;
        b.pieces.push_back(k);
        offer(std::move(b));
    }
    std::vector<int> free;
    for (int c = 0; c < kUnblockSize * kUnblockSize; ++c)
        if (c / kUnblockSize != kUnblockExitRow && std::find(board.walls.begin(), board.walls.end(), c) == board.walls.end())
            free.push_back(c);
    for (size_t w = 0; w < board.walls.size(); ++w) {
        UnblockBoard without = board;
        without.walls.erase(without.walls.begin() + static_cast<long>(w));
        offer(without);
        for (int c : free) {
            UnblockBoard b = without;
            b.walls.push_back(c);
            offer(std::move(b));
        }
    }
    if (static_cast<int>(board.walls.size()) < maxWalls)
        for (int c : free) {
            UnblockBoard b = board;
            b.walls.push_back(c);
            offer(std::move(b));
        }
    return out;
}

// Best first over block sets: a round takes most of its block sets from the
// top of the frontier and the rest at random from its upper part, so that
// besides the highest hill the search keeps climbing others.
bool RunHardSearch(const HardSearchOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<UnblockBoard> seeds;
    for (const std::string& path : options.seeds) {
        std::FILE* in = std::fopen(path.c_str(), "r");
        if (!in) {
            std::fprintf(stderr, "blockaway-levels: cannot read %s\n", path.c_str());
            return false;
        }
        int length = 0;
        char text[64];
        while (std::fscanf(in, "%d %63s", &length, text) == 2)
            if (auto b = UnblockFromText(text)) seeds.push_back(*b);
        std::fclose(in);
    }
    std::FILE* out = std::fopen(options.out.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "blockaway-levels: cannot write %s\n", options.out.c_str());
        return false;
    }
    // Block sets whose census is done, by a hash of their packed key: a clash
    // only skips a set, and the same sets clash on every run.
    StateIndex counted(1 << 20);
    std::set<std::string> written;        // clusters in the file, by their hardest position
    std::set<std::tuple<int, uint64_t, std::string>> frontier;  // (-hardest, hash, packed set)
    std::map<int, size_t> perLength;  // clusters written of each length
    std::array<size_t, 4> tally{};  // clusters written of 30, 34, 40 and 50 moves or more
    int best = 0;

    // Census results are taken in list order, so the file does not depend on
    // the thread count.
    auto count = [&](std::vector<UnblockBoard> sets) {
        std::vector<UnblockBoard> fresh;
        for (UnblockBoard& b : sets)
            if (counted.InsertNew(TextHash(PackedSet(b)) >> 1, 0)) fresh.push_back(std::move(b));
        auto scored = ParallelMap(fresh.size(), options.threads,
                                  [&](size_t i) { return UnblockCensus(fresh[i], kCensusLimit, options.keepFloor); });
        for (size_t i = 0; i < fresh.size(); ++i) {
            const auto& s = scored[i];
            if (s.length < 0) continue;
            if (s.length >= options.growFloor) {
                std::string key = PackedSet(fresh[i]);
                const uint64_t hash = TextHash(key);
                frontier.insert({-s.length, hash, std::move(key)});
            }
            auto write = [&](const Scored<UnblockBoard>& c) {
                if (c.length < options.keepFloor) return;
                if (c.length < options.wideFloor && perLength[c.length] >= options.perLength) return;
                if (!written.insert(c.board.Key()).second) return;
                ++perLength[c.length];
                std::fprintf(out, "%d %s\n", c.length, UnblockText(c.board).c_str());
                const int floors[4] = {30, 34, 40, 50};
                for (int f = 0; f < 4; ++f) tally[f] += c.length >= floors[f];
                best = std::max(best, c.length);
            };
            write(s);
            for (const auto& p : s.peaks)
                if (p.length >= options.wideFloor) write(p);
        }
        std::fflush(out);
        return fresh.size();
    };
    auto report = [&](const char* what, size_t done, size_t sets) {
        const double minutes =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;
        std::printf("hard search: %s %zu, %zu block sets counted; clusters >= 30: %zu, >= 34: %zu, >= 40: %zu, "
                    ">= 50: %zu, hardest %d; %zu lines written; frontier %zu; %.1f min\n",
                    what, done, sets, tally[0], tally[1], tally[2], tally[3], best, written.size(), frontier.size(),
                    minutes);
        std::fflush(stdout);
    };
    report("seeds", seeds.size(), count(seeds));

    constexpr size_t kWideReach = 2000;  // how far down the frontier the random picks reach
    for (size_t round = 0; round < options.rounds && !frontier.empty(); ++round) {
        Rng rng(MixSeed(0x5eed, round));
        std::vector<UnblockBoard> expand;
        const size_t top = options.perRound - options.perRound / 4;
        while (expand.size() < options.perRound && !frontier.empty()) {
            auto it = frontier.begin();
            if (expand.size() >= top) {
                const size_t reach = std::min(kWideReach, frontier.size());
                std::advance(it, rng.Below(static_cast<int>(reach)));
            }
            expand.push_back(UnpackedSet(std::get<2>(*it)));
            frontier.erase(it);
        }
        std::vector<UnblockBoard> next;
        for (const UnblockBoard& b : expand) {
            auto near = NeighbourSets(b, 2);
            next.insert(next.end(), std::make_move_iterator(near.begin()), std::make_move_iterator(near.end()));
        }
        report("round", round + 1, count(std::move(next)));
    }
    std::fclose(out);
    return true;
}

}  // namespace levels
