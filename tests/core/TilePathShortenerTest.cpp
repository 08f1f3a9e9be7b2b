// The shortening pass: detours put into a solution come out, the solution
// still ends on the same board, and slices do not change the answer.
#include <gtest/gtest.h>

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
