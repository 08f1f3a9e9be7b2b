// The shortening pass: detours put into a solution come out, the solution
// still ends on the same board, and slices do not change the answer.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "core/TileGrid.h"
#include "core/TilePathShortener.h"
#include "core/TileReduceSearch.h"
#include "core/TileSearch.h"

namespace {

std::vector<int> Shorten(const TileLayout& start, const std::vector<int>& steps,
                         TilePathShortener::Options options = {}, int64_t slice = 1 << 20) {
    TilePathShortener shortener(start, steps, options);
    int64_t nodes = 0;
    while (!shortener.Step(slice, nodes)) {
    }
    return shortener.steps();
}

TileLayout After(TileLayout board, const std::vector<int>& steps) {
    EXPECT_TRUE(ApplyTileSteps(board, steps));
    return board;
}

TEST(TilePathShortener, TakesOutDetours) {
    const TileLayout start = TileLayout::FromRows({{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});
    // The gap going round the square of 1, 4 and 3 four times leaves every tile where it was.
    std::vector<int> rounds;
    for (int k = 0; k < 4; ++k) rounds.insert(rounds.end(), {1, 4, 3});
    ASSERT_EQ(After(start, rounds), start);
    struct Case {
        const char* name;
        std::vector<int> steps;
        size_t expected;
    };
    const std::vector<Case> cases = {
        {"there and back", {1, 1}, 0},
        {"rounds of a square", rounds, 0},
        {"a step, there and back, a step", {1, 2, 2, 4}, 2},
        {"back and forth inside a longer way", {3, 6, 7, 7, 7, 7, 6}, 1},
        {"nothing to take out", {1, 4, 5, 2}, 4},
    };
    for (const Case& c : cases) {
        const std::vector<int> shorter = Shorten(start, c.steps);
        EXPECT_EQ(shorter.size(), c.expected) << c.name;
        EXPECT_EQ(After(start, shorter), After(start, c.steps)) << c.name;
    }
}

// The moves of the fewest from `from` to `to`, by breadth-first search up
// to `limit` moves; limit + 1 when it is farther.
size_t Distance(const TileLayout& from, const TileLayout& to, size_t limit) {
    std::map<std::vector<int>, size_t> seen = {{from.cells, 0}};
    std::vector<TileLayout> layer = {from};
    for (size_t d = 0; d <= limit; ++d) {
        std::vector<TileLayout> next;
        for (const TileLayout& board : layer) {
            if (board == to) return d;
            for (int t = 1; t < board.size * board.size; ++t) {
                TileLayout moved = board;
                if (ApplyTileSteps(moved, {t}) && seen.emplace(moved.cells, d + 1).second) next.push_back(moved);
            }
        }
        layer = std::move(next);
    }
    return limit + 1;
}

// A long random walk comes out with no stretch of a window's length that a
// shorter way could replace: the pass skips only windows it has searched and
// that have not changed since, whatever it replaced around them.
TEST(TilePathShortener, LeavesNoWindowThatCouldBeShorter) {
    std::mt19937 random(11);
    const TileLayout start = TileLayout::FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}});
    const int window = 8;
    for (int walk = 0; walk < 4; ++walk) {
        std::vector<int> steps;
        TileLayout board = start;
        while (steps.size() < 120) {
            const int t = static_cast<int>(random() % 8) + 1;
            if (ApplyTileSteps(board, {t})) steps.push_back(t);
        }
        // Searching every cell, so that a window left alone has no shorter way at all.
        const std::vector<int> shorter = Shorten(start, steps, {window, 1 << 20, 100, false});
        ASSERT_EQ(After(start, shorter), board);
        std::vector<TileLayout> boards = {start};
        for (int t : shorter) boards.push_back(After(boards.back(), {t}));
        for (size_t i = 0; i + 2 < boards.size(); ++i) {
            const size_t j = std::min(boards.size() - 1, i + window);
            EXPECT_EQ(Distance(boards[i], boards[j], j - i), j - i) << "walk " << walk << " from move " << i;
        }
    }
}

// A real solution from the line-by-line search: never longer, still solves,
// and the same in slices of one node as in one go.
TEST(TilePathShortener, KeepsLargeSolutionsSolvingInAnySlices) {
    std::mt19937 random(5);
    size_t before = 0, after = 0;
    for (int n : {5, 7, 10}) {
        const TileLayout start = TileGrid::RandomArr(n, random);
        TileReduceSearch::Options options = TileReduceSearch::Hint(n);
        options.shortenWindow = 0;
        TileReduceSearch search(start, options);
        while (search.Step(1 << 16) == SearchProgress::Running) {
        }
        const std::vector<int> steps = search.steps();
        const std::vector<int> shorter = Shorten(start, steps);
        EXPECT_LE(shorter.size(), steps.size()) << n;
        before += steps.size();
        after += shorter.size();
        EXPECT_TRUE(IsGoalLayout(After(start, shorter))) << n;
        EXPECT_EQ(Shorten(start, steps, {}, 1), shorter) << n;
    }
    EXPECT_LT(after, before);
}

}  // namespace
