/*
 * Checks how sliding-tile boards are dealt and judged. Solvability is tested on known layouts and
 * then against a separately written parity rule, which in turn judges the boards RandomArr deals.
 * The other generators, the text form of a layout and the difficulty floor follow. Every random
 * generator has a fixed seed, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/TileDealFloor.h"
#include "core/TileGenerators.h"
#include "core/TileGrid.h"
#include "core/TileSearch.h"
#include "core/TileSolvability.h"
#include "core/TileTools.h"

namespace {

// The parity rule written out with the quadratic inversion count, as a check
// on the merge-sort count of detect_puzzle.
bool ReferenceSolvable(const TileLayout& layout) {
    // The empty cell is not counted as a tile. On an odd width, a vertical move carries a tile
    // past an even number of others, so the parity of the inversions never changes and must match
    // the goal's zero.
    const int inversions = Tools::getInvCount(layout.cells);
    if (layout.size % 2 == 1) return inversions % 2 == 0;
    // On an even width, a vertical move passes an odd number of tiles and flips that parity, but
    // it also shifts the empty row by one, so the parity of the sum stays put.
    return (inversions + layout.ZeroRow()) % 2 == 1;
}

TEST(DetectPuzzle, KnownLayouts) {
    struct Row {
        const char* label;
        std::vector<std::vector<int>> rows;
        bool solvable;
    };
    // The swapped boards have a single inversion with the empty cell in its goal place, so they
    // are unsolvable. With the empty cell moved up on 4 x 4, the tiles 13, 14 and 15 all precede
    // 12: three inversions, made good by the change of row.
    const std::vector<Row> rows = {
        {"3x3 goal", {{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}, true},
        {"3x3 with 7 and 8 swapped", {{1, 2, 3}, {4, 5, 6}, {8, 7, 0}}, false},
        {"3x3 empty cell first", {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}, true},
        {"4x4 goal", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 0}}, true},
        {"4x4 with 14 and 15 swapped", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 15, 14, 0}}, false},
        {"4x4 empty cell moved up", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 0}, {13, 14, 15, 12}}, true},
        {"4x4 empty cell moved left", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 0, 15}}, true},
    };
    for (const Row& row : rows) {
        const TileLayout layout = TileLayout::FromRows(row.rows);
        // Leftover counters from an earlier test must not matter.
        detect::swaps = 12345;
        detect::sizeL = -7;
        EXPECT_EQ(detect::detect_puzzle(layout, layout.size, layout.ZeroRow()), row.solvable) << row.label;
    }
}

TEST(DetectPuzzle, MismatchedSizeIsNeverSolvable) {
    const TileLayout goal = TileLayout::FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}});
    // Nine cells cannot fill a 4 x 4 board. The answer must be false rather than a verdict on part
    // of the data, and the same holds for a layout with no cells.
    EXPECT_FALSE(detect::detect_puzzle(goal, 4, 2));
    EXPECT_FALSE(detect::detect_puzzle(TileLayout{}, 0, 0));
}

TEST(DetectPuzzle, AgreesWithTheQuadraticCountOnAnyPermutation) {
    TileRandom random(7);
    for (int n = 2; n <= 10; ++n) {
        int solvable = 0;
        for (int i = 0; i < 200; ++i) {
            TileLayout layout(n);
            // Fills in 0 to n * n - 1, with 0 as the empty cell, so the shuffle yields any
            // permutation, solvable or not.
            std::iota(layout.cells.begin(), layout.cells.end(), 0);
            std::shuffle(layout.cells.begin(), layout.cells.end(), random);
            const bool verdict = detect::detect_puzzle(layout, n, layout.ZeroRow());
            ASSERT_EQ(verdict, ReferenceSolvable(layout)) << "size " << n << ": " << layout.ToText();
            solvable += verdict;
        }
        // About half of all permutations are solvable; both verdicts must occur.
        EXPECT_GT(solvable, 40) << n;
        // With 200 shuffles the count varies by about 7 around 100, so limits 60 away leave ample
        // room and catch a verdict that is nearly constant.
        EXPECT_LT(solvable, 160) << n;
    }
}

TEST(RandomArr, EveryDealIsASolvablePermutation) {
    TileRandom random(2024);
    for (int n = 3; n <= 10; ++n) {
        for (int i = 0; i < 300; ++i) {
            const TileLayout layout = TileGrid::RandomArr(n, random);
            ASSERT_EQ(layout.size, n);
            ASSERT_TRUE(layout.IsPermutation()) << layout.ToText();
            // Judged by the reference rule and not by detect_puzzle, so the two are not wrong
            // together unnoticed.
            ASSERT_TRUE(ReferenceSolvable(layout)) << layout.ToText();
        }
    }
}

TEST(RandomArr, SameSeedSameDealAndDealsVary) {
    TileRandom a(99), b(99);
    const TileLayout first = TileGrid::RandomArr(4, a);
    // Both generators start from the same seed and so give the same deal. The next draw from a
    // continues its sequence and must differ.
    EXPECT_EQ(first, TileGrid::RandomArr(4, b));
    EXPECT_NE(first, TileGrid::RandomArr(4, a));
}

TEST(TileLayoutText, RoundTripsAndRefusesWhatDoesNotFit) {
    const TileLayout layout = TileLayout::FromRows({{5, 1, 3}, {0, 2, 6}, {4, 7, 8}});
    // Cells are written row by row, with 0 for the empty cell.
    EXPECT_EQ(layout.ToText(), "5-1-3-0-2-6-4-7-8");
    EXPECT_EQ(TileLayout::FromText("5-1-3-0-2-6-4-7-8", 3), layout);

    struct Row {
        const char* label;
        const char* text;
        int size;
    };
    // Reading back demands exactly size * size numbers, each of 0 to size * size - 1 once. On 3 x
    // 3 that makes 9 too large, and with nine numbers any repeat means another is absent. Stray
    // dashes are refused instead of skipped.
    for (const Row& row :
         {Row{"empty", "", 3}, Row{"too few numbers", "1-2-3-0", 3},
          Row{"too many numbers", "5-1-3-0-2-6-4-7-8-9", 3},
          Row{"a 3x3 layout on a 4x4 board", "5-1-3-0-2-6-4-7-8", 4},
          Row{"a repeated number", "5-5-3-0-2-6-4-7-8", 3},
          Row{"a number off the board", "5-1-3-0-2-6-4-7-9", 3}, Row{"not a number", "5-1-3-x-2-6-4-7-8", 3},
          Row{"doubled dash", "5-1-3--0-2-6-4-7-8", 3}, Row{"trailing dash", "5-1-3-0-2-6-4-7-8-", 3},
          Row{"negative", "5-1-3-0-2-6-4-7--8", 3}}) {
        EXPECT_EQ(TileLayout::FromText(row.text, row.size), std::nullopt) << row.label;
    }
}

TEST(TileTools, InversionsIgnoreTheEmptyCell) {
    // Only 8 before 7 counts. Were the 0 at the end treated as a tile, it would add eight more.
    EXPECT_EQ(Tools::getInvCount({1, 2, 3, 4, 5, 6, 8, 7, 0}), 1);
    // The three pairs are 3-2, 3-1 and 2-1; the leading 0 adds none.
    EXPECT_EQ(Tools::getInvCount({0, 3, 2, 1}), 3);
    EXPECT_FALSE(Tools::isSolvable({1, 2, 3, 4, 5, 6, 8, 7, 0}));
    EXPECT_TRUE(Tools::isSolvable({1, 2, 3, 4, 5, 6, 7, 8, 0}));
}

TEST(TileTools, DealsHaveAnEvenInversionCount) {
    TileRandom random(5);
    for (int i = 0; i < 100; ++i) {
        const TileLayout layout = Tools::Random2DArr(3, random);
        ASSERT_TRUE(layout.IsPermutation());
        ASSERT_TRUE(Tools::isSolvable(layout.cells));
        ASSERT_TRUE(detect::detect_puzzle(layout, 3, layout.ZeroRow()));  // odd width: the two rules agree
    }
    // Size 0 gives an empty result, not an error.
    EXPECT_TRUE(Tools::RandomArr(0, random).empty());
}

TEST(RandomGenM3Board, WalkLeavesASolvableLayout) {
    TileRandom random(11);
    RandomGenM3Board gen(random);
    // Sizes 2 and 11 both fall back to 3 instead of being kept.
    for (int side : {2, 11}) {
        gen.setA(side);
        EXPECT_EQ(gen.a, 3) << side;
    }
    gen.setA(4);
    // This call does the walk and fills gen.array, so the array, the index and the text are read
    // only after it.
    const std::string text = gen.getShuju();
    ASSERT_EQ(gen.array.size(), 4u);
    TileLayout layout(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) layout(r, c) = gen.array[r][c];
    EXPECT_TRUE(layout.IsPermutation());
    EXPECT_TRUE(detect::detect_puzzle(layout, 4, layout.ZeroRow()));
    EXPECT_GT(gen.index, 50000);
    std::string expected;
    for (int n : layout.cells) expected += std::to_string(n);
    // The numbers are joined without separators, so 1 followed by 12 reads as 112. Such text
    // cannot be split back into cells, and the test builds the expected string instead of parsing.
    EXPECT_EQ(text, expected);
}

TEST(NPuzzlerGenor, WalkKeepsTheLayoutSolvable) {
    TileRandom random(3);
    NPuzzlerGenor gen(random);
    gen.Generate(1000);
    TileLayout layout(3);
    // This generator marks the empty cell with -1; it becomes 0 so that the layout checks apply. A
    // walk of legal moves cannot leave the solvable half.
    for (int i = 0; i < 9; ++i) layout.cells[i] = gen.puzzle[i] == -1 ? 0 : gen.puzzle[i];
    EXPECT_TRUE(layout.IsPermutation());
    EXPECT_TRUE(detect::detect_puzzle(layout, 3, layout.ZeroRow()));
}

}  // namespace

namespace {

// The floor under a deal: never a solved board, never one a few moves solve.
TEST(DealFloor, EveryDealIsAtOrAboveTheFloorOfItsSize) {
    TileRandom random(99);
    for (int n = 3; n <= 10; ++n) {
        // Nearly solved boards are a far larger share of all 3 x 3 layouts than of bigger ones, so
        // many more deals are drawn there to give the floor a chance to matter.
        const int deals = n == 3 ? 3000 : 50;
        for (int i = 0; i < deals; ++i) {
            const TileLayout deal = DealFairLayout(n, random);
            ASSERT_TRUE(deal.IsPermutation());
            ASSERT_TRUE(detect::detect_puzzle(deal, n, deal.ZeroRow())) << deal.ToText();
            ASSERT_FALSE(IsGoalLayout(deal));
            ASSERT_GE(DealDifficulty(deal), DealFloor(n)) << deal.ToText();
        }
    }
}

TEST(DealFloor, SolvedAndNearlySolvedBoardsAreNotFair) {
    struct Row {
        const char* label;
        TileLayout layout;
        bool fair;
    };
    // In the second row, sliding 7 and then 8 to the left solves the board. The third needs 31
    // moves, the most any 3 x 3 layout can need, so a floor that refused it would refuse
    // everything. In the last, 15 slides left once.
    const Row rows[] = {
        {"solved 3 x 3", TileLayout::FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}), false},
        {"two moves", TileLayout::FromRows({{1, 2, 3}, {4, 5, 6}, {0, 7, 8}}), false},
        {"the farthest 3 x 3", TileLayout::FromRows({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}), true},
        {"one move on 4 x 4", TileLayout::FromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 0, 15}}),
         false},
    };
    for (const Row& r : rows) EXPECT_EQ(DealIsFair(r.layout), r.fair) << r.label;
}

}  // namespace
