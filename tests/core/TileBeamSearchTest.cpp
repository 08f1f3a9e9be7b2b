// The whole-board beam before the line-by-line plan: every answer replayed on
// the real board rules, however small its beam or however it is sliced.
#include <gtest/gtest.h>

#include <random>

#include "core/TileBeamSearch.h"
#include "core/TileGrid.h"

namespace {

SearchProgress RunToEnd(TileBeamSearch& search, int64_t slice) {
    SearchProgress p = SearchProgress::Running;
    while (p == SearchProgress::Running) p = search.Step(slice);
    return p;
}

void ExpectReachesGoal(const TileLayout& start, const std::vector<int>& steps) {
    TileLayout board = start;
    ASSERT_TRUE(ApplyTileSteps(board, steps)) << start.ToText();
    EXPECT_TRUE(IsGoalLayout(board)) << start.ToText();
    EXPECT_GE(static_cast<int>(steps.size()), TileLowerBound(start));
}

// The beam hands over wherever it stands: at once (no depth, no patience,
// or one board wide it soon meets only boards seen before), or after its
// full run. The plan always finishes from there.
TEST(TileBeamSearch, SolvesEverySizeWhereverTheBeamHandsOver) {
    struct Case {
        const char* name;
        int width, maxDepth, stall, hashBits;
    };
    const TileBeamSearch::Options hint = TileBeamSearch::Hint(10);
    const Case cases[] = {
        {"the hint's", hint.width, hint.maxDepth, hint.stall, hint.hashBits},
        {"one board wide", 1, hint.maxDepth, hint.stall, hint.hashBits},
        {"no moves", hint.width, 0, hint.stall, hint.hashBits},
        {"no patience", hint.width, hint.maxDepth, 0, hint.hashBits},
        {"a short run in a tiny table", 64, 40, 1000, 10},
    };
    std::mt19937 random(31);
    for (const Case& c : cases)
        for (int n : {5, 7, 10}) {
            const TileLayout start = TileGrid::RandomArr(n, random);
            TileBeamSearch::Options options = TileBeamSearch::Hint(n);
            options.width = c.width;
            options.maxDepth = c.maxDepth;
            options.stall = c.stall;
            options.hashBits = c.hashBits;
            TileBeamSearch search(start, options);
            ASSERT_EQ(RunToEnd(search, 1 << 16), SearchProgress::Solved) << c.name << " " << start.ToText();
            ExpectReachesGoal(start, search.steps());
        }
}

// A slice may end anywhere: inside a depth's expansions, at the hand-over,
// inside the plan or the shortening pass. The answer is the same.
TEST(TileBeamSearch, TinySlicesGiveTheSameAnswer) {
    std::mt19937 random(17);
    for (int n : {6, 9}) {
        const TileLayout start = TileGrid::RandomArr(n, random);
        TileBeamSearch whole(start, TileBeamSearch::Hint(n)), sliced(start, TileBeamSearch::Hint(n));
        ASSERT_EQ(RunToEnd(whole, int64_t{1} << 40), SearchProgress::Solved);
        ASSERT_EQ(RunToEnd(sliced, 7), SearchProgress::Solved);
        EXPECT_EQ(sliced.steps(), whole.steps()) << start.ToText();
        ExpectReachesGoal(start, sliced.steps());
    }
}

TEST(TileBeamSearch, FailsWhatItCannotSolveAndFinishesASolvedBoard) {
    std::mt19937 random(3);
    TileLayout swapped = TileGrid::RandomArr(6, random);
    std::swap(swapped.cells[0], swapped.cells[1]);
    for (const TileLayout& start : {TileGrid::RandomArr(4, random), swapped}) {
        TileBeamSearch search(start, TileBeamSearch::Hint(start.size));
        EXPECT_EQ(search.Step(1 << 16), SearchProgress::Failed) << start.ToText();
    }
    TileLayout goal(7);
    for (int i = 0; i + 1 < 49; ++i) goal.cells[static_cast<size_t>(i)] = i + 1;
    TileBeamSearch search(goal, TileBeamSearch::Hint(7));
    ASSERT_EQ(RunToEnd(search, 1 << 16), SearchProgress::Solved);
    EXPECT_TRUE(search.steps().empty());
}

}  // namespace
