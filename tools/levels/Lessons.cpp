#include "tools/levels/Lessons.h"

#include <algorithm>
#include <optional>

#include "tools/levels/EscapeMode.h"
#include "tools/levels/Parallel.h"
#include "tools/levels/Rng.h"
#include "tools/levels/UnblockMode.h"

namespace levels {

namespace {

constexpr int kUnblockTries = 3000;
constexpr int kEscapeTries = 1500;
constexpr size_t kLimit = 200000;

// UNBLOCK lessons. Two stages of a tier never differ by one block, and the
// escape block of a two-block stage always starts at the far left, so only
// the tutorial has a single blocker; the block count grows from there. An
// idea no board fits is left out, so the list holds a few more than ten.
const std::vector<Lesson> kUnblockLessons = {
    {"one car in the way", 1, 0, 0, 0, 2, 2, 0, 1},
    {"a truck and a car in the way", 1, 1, 0, 0, 3, 3, 0, 2},
    {"two cars in the way", 2, 0, 0, 0, 3, 3, 0, 2},
    {"a blocker that is blocked itself", 1, 1, 0, 0, 3, 4, 0, 2},
    {"a wall that matters", 2, 0, 0, 1, 3, 4, 0, 2},
    {"three blockers, one after another", 2, 1, 0, 0, 4, 5, 0, 3},
    {"a step back from the exit", 2, 1, 0, 0, 3, 6, 1, 2},
    {"two walls that matter", 2, 1, 0, 2, 4, 8, 0, 2},
    {"trucks that block each other", 1, 2, 0, 0, 5, 7, 0, 3},
    {"a step back around a wall", 3, 1, 0, 1, 5, 8, 1, 3},
    {"three cars in the way", 3, 0, 0, 0, 4, 6, 0, 3},
    {"a long way round", 3, 1, 0, 0, 6, 8, 0, 4},
};

// ESCAPE lessons: single cells, tall and wide blocks, long blocks, walls;
// only the tutorial has one block in the way and nothing else. Here too an
// idea no board fits is left out.
const std::vector<Lesson> kEscapeLessons = {
    {"one block in the way", 1, 0, 0, 0, 3, 8, 0, 1},
    {"a wall that matters", 1, 0, 0, 1, 4, 12, 0, 1},
    {"a tall block steps aside", 1, 1, 0, 0, 4, 12, 0, 1},
    {"a wide block steps aside", 1, 0, 1, 0, 4, 12, 0, 1},
    {"the big block steps back", 1, 0, 0, 1, 4, 14, 1, 1},
    {"two small blocks and a wall", 2, 0, 0, 1, 4, 14, 0, 2},
    {"a long block in the way", 1, 0, 0, 0, 4, 14, 0, 1, 1, 0},
    {"a long block lying down", 1, 0, 0, 0, 4, 14, 0, 1, 0, 1},
    {"a long block beside a wall", 0, 0, 0, 1, 4, 14, 0, 1, 1, 0},
    {"a lying long block and a wall", 0, 0, 0, 1, 4, 14, 0, 1, 0, 1},
    {"a long block and a small one", 1, 0, 0, 1, 4, 14, 0, 2, 1, 0},
    {"three blocks and a wall", 2, 1, 0, 1, 6, 14, 0, 2},
    {"tall and wide together", 0, 2, 1, 0, 5, 14, 0, 2},
    {"a step back past a tall block", 1, 1, 0, 1, 4, 14, 1, 2},
    {"a step back past a wide block", 1, 0, 1, 1, 4, 14, 1, 2},
    {"two walls that matter", 2, 0, 0, 2, 5, 14, 0, 2},
    {"blocks that block each other", 2, 1, 1, 1, 8, 14, 0, 3},
};

// `f` is measured without the filler searches, which run last and only once
// the rest fits.
template <class Board, class Full>
bool Fits(const Lesson& l, StageFacts& f, const std::vector<LessonStage<Board>>& earlier, Full full) {
    if (!f.ok || f.frozen || f.idleWalls || f.length != f.hardest) return false;
    if (f.length < l.minLength || f.length > l.maxLength || f.away < l.minAway || f.mustMove < l.minMust)
        return false;
    for (const auto& e : earlier)
        if (e.facts.cluster == f.cluster || OneBlockTwins(e.facts, f)) return false;
    f = full();
    return f.filler == 0;
}

// Of the boards that fit, the easiest; among equals the first found.
template <class Board>
bool Better(const StageFacts& a, const StageFacts& b) {
    return a.Difficulty() < b.Difficulty();
}

// Of the random boards (each taken to its cluster's hardest position), the
// easiest that fits the lesson; among equals the first drawn.
template <class Board, class Hardest, class Measure>
void Choose(const Lesson& l, const std::vector<Board>& boards, int threads, std::vector<LessonStage<Board>>& out,
            Hardest hardest, Measure measure) {
    struct Measured {
        Board board;
        StageFacts facts;
    };
    auto measured = ParallelMap(boards.size(), threads, [&](size_t i) {
        Scored<Board> h = hardest(boards[i]);
        if (h.length < l.minLength || h.length > l.maxLength) return Measured{};
        return Measured{h.board, measure(h.board, false)};
    });
    std::optional<LessonStage<Board>> best;
    for (Measured& m : measured) {
        if (!m.facts.ok || (best && !Better<Board>(m.facts, best->facts))) continue;
        if (!Fits(l, m.facts, out, [&] { return measure(m.board, true); })) continue;
        best = LessonStage<Board>{l.idea, m.board, m.facts};
    }
    if (best) out.push_back(*best);
}

// The tutorial stays first; the other lessons rise in difficulty as the rest
// of the tier does.
template <class Board>
void SortAfterTutorial(std::vector<LessonStage<Board>>& lessons) {
    if (lessons.size() > 1)
        std::stable_sort(lessons.begin() + 1, lessons.end(),
                         [](const auto& a, const auto& b) { return a.facts.Difficulty() < b.facts.Difficulty(); });
}

}  // namespace

std::vector<LessonStage<UnblockBoard>> UnblockLessons(uint64_t seed, int threads) {
    std::vector<LessonStage<UnblockBoard>> out;
    UnblockMode mode;
    for (size_t n = 0; n < kUnblockLessons.size(); ++n) {
        const Lesson& l = kUnblockLessons[n];
        Rng rng(MixSeed(seed, n));
        std::vector<UnblockBoard> boards;
        for (int t = 0; t < kUnblockTries; ++t) {
            UnblockBoard b;
            b.pieces.push_back({false, 2, kUnblockExitRow, rng.Between(0, 2)});
            bool placed = true;
            for (int k = 0; k < l.small + l.large && placed; ++k) {
                placed = false;
                for (int tries = 0; tries < 30 && !placed; ++tries) {
                    UnblockPiece p;
                    p.vertical = rng.Chance(70);
                    p.length = k < l.small ? 2 : 3;
                    p.line = rng.Below(kUnblockSize);
                    p.pos = rng.Between(0, kUnblockSize - p.length);
                    if (!p.vertical && p.line == kUnblockExitRow) continue;
                    if (p.Mask() & b.Occupancy()) continue;
                    b.pieces.push_back(p);
                    placed = true;
                }
            }
            for (int k = 0; k < l.walls && placed; ++k) {
                int cell = rng.Below(kUnblockSize * kUnblockSize);
                placed = cell / kUnblockSize != kUnblockExitRow && !(b.Occupancy() >> cell & 1);
                if (placed) b.walls.push_back(cell);
            }
            if (placed) boards.push_back(b);
        }
        Choose(l, boards, threads, out, [&](const UnblockBoard& b) { return mode.Evaluate(b); },
               [&](const UnblockBoard& b, bool filler) { return UnblockFacts(b, kLimit, filler); });
    }
    SortAfterTutorial(out);
    return out;
}

std::vector<LessonStage<EscapeBoard>> EscapeLessons(const EscapeShapes& shapes, uint64_t seed, int threads) {
    std::vector<LessonStage<EscapeBoard>> out;
    auto kindNamed = [&](const std::string& name) {
        for (size_t k = 0; k < shapes.size(); ++k)
            if (shapes[k].name == name) return static_cast<int>(k);
        return -1;
    };
    const int single = kindNamed("square1x1"), tall = kindNamed("tall2x1"), wide = kindNamed("wide1x2"),
              wall = kindNamed("wall1"), tall3 = kindNamed("tall3x1"), wide3 = kindNamed("wide1x3");
    EscapeOptions o;
    o.stateLimit = kLimit;
    EscapeMode mode(shapes, o);
    for (size_t n = 0; n < kEscapeLessons.size(); ++n) {
        const Lesson& l = kEscapeLessons[n];
        Rng rng(MixSeed(seed, n));
        std::vector<EscapeBoard> boards;
        std::vector<int> kinds;
        kinds.insert(kinds.end(), l.small, single);
        kinds.insert(kinds.end(), l.large, tall);
        kinds.insert(kinds.end(), l.wide, wide);
        kinds.insert(kinds.end(), l.tall3, tall3);
        kinds.insert(kinds.end(), l.wide3, wide3);
        kinds.insert(kinds.end(), l.walls, wall);
        for (int t = 0; t < kEscapeTries; ++t) {
            EscapeBoard b;
            b.pieces.push_back({0, rng.Between(0, 3) * kEscapeCols + rng.Between(0, 2)});
            bool placed = true;
            for (int kind : kinds) {
                if (kind < 0) {
                    placed = false;
                    break;
                }
                placed = false;
                for (int tries = 0; tries < 30 && !placed; ++tries) {
                    int anchor = rng.Below(kEscapeCells);
                    uint32_t m = EscapeMask(shapes, kind, anchor);
                    if (m == 0 || (m & b.Occupancy(shapes))) continue;
                    b.pieces.push_back({kind, anchor});
                    placed = true;
                }
                if (!placed) break;
            }
            if (placed) boards.push_back(b);
        }
        Choose(l, boards, threads, out, [&](const EscapeBoard& b) { return mode.Evaluate(b); },
               [&](const EscapeBoard& b, bool filler) { return EscapeFacts(b, shapes, kLimit, filler); });
    }
    SortAfterTutorial(out);
    return out;
}

}  // namespace levels
