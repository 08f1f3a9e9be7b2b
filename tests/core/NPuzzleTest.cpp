/*
 * Checks the sliding-puzzle solver by replaying its answers, by its node counters and by comparing
 * path lengths with a distance table. A state lists its cells row by row, tiles counted from 0 and
 * -1 for the blank, and the goal has the tiles in order with the blank last. In a returned path
 * each node carries the move that leads to the next one and the last carries Root, which is what
 * lets ExpectConnectedPath replay it. Boards dealt by the game count from 1 and are shifted down
 * by one first.
 */
#include "core/NPuzzle.h"

#include <gtest/gtest.h>

#include "core/EightPuzzleTable.h"
#include "core/TileGrid.h"
#include "engine/base/Log.h"

namespace npuzzle {
namespace {

Node Square3(std::vector<int> cells) {
    return Node(std::move(cells), 3, 3);
}

// Replays a solution: consecutive nodes differ by the move the earlier one carries.
void ExpectConnectedPath(const std::vector<Node>& path, const Node& start, const Node& goal) {
    // front() and back() below need at least one node.
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), start);
    EXPECT_EQ(path.back(), goal);
    EXPECT_EQ(path.back().appliedOp, Operator::Root);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        // Validity is asserted first, so a move off the board ends the replay before it is
        // applied.
        ASSERT_TRUE(NPuzzle::OperatorIsValid(path[i].appliedOp, path[i])) << i;
        EXPECT_EQ(NPuzzle::ApplyOperator(path[i].appliedOp, path[i], 1), path[i + 1]) << i;
    }
}

TEST(NPuzzle, OneMoveFromTheGoal) {
    // The blank is at index 7 and tile 7 at index 8. Moves are named for the way the blank goes,
    // so Right swaps the two and gives the goal.
    const Node start = Square3({0, 1, 2, 3, 4, 5, 6, -1, 7});
    NPuzzle puzzle(start);
    auto path = puzzle.SolveWithAStar(1);
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(path->size(), 2u);
    EXPECT_EQ((*path)[0].appliedOp, Operator::Right);
    EXPECT_EQ((*path)[1].appliedOp, Operator::Root);
    ExpectConnectedPath(*path, start, puzzle.goalState);
    // Only the start was expanded; the goal that ends the search is not counted as closed.
    EXPECT_EQ(puzzle.closeCount, 1);
}

TEST(NPuzzle, OperatorsStayOnTheBoardInTheirOrder) {
    struct Row {
        const char* label;
        int blank;
        std::vector<Operator> expected;
    };
    for (const Row& row : {Row{"top-left corner", 0, {Operator::Down, Operator::Right}},
                           Row{"bottom-right corner", 8, {Operator::Up, Operator::Left}},
                           Row{"centre", 4, {Operator::Up, Operator::Down, Operator::Left, Operator::Right}},
                           Row{"top edge", 1, {Operator::Down, Operator::Left, Operator::Right}}}) {
        std::vector<int> cells{0, 1, 2, 3, 4, 5, 6, 7};
        // Eight tiles plus the blank put in at the wanted index: blank 4 gives 0 1 2 3 -1 4 5 6 7.
        cells.insert(cells.begin() + row.blank, -1);
        EXPECT_EQ(NPuzzle::GetValidOperators(Square3(cells)), row.expected) << row.label;
    }
}

TEST(NPuzzle, StateWithoutBlankIsRefused) {
    // A node can be built without a blank; the error comes when the blank is looked for. The three
    // cells for a 2 x 2 board further down are refused by the constructor itself.
    const Node full = Square3({0, 1, 2, 3, 4, 5, 6, 7, 8});
    try {
        NPuzzle::FindBlankIndex(full);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Blank not found.");
    }
    NPuzzle puzzle(full);
    EXPECT_THROW(puzzle.SolveWithAStar(1), std::invalid_argument);
    EXPECT_THROW(Node({0, 1, -1}, 2, 2), std::invalid_argument);
}

TEST(NPuzzle, HeuristicTerms) {
    struct Row {
        const char* label;
        std::vector<int> cells;
        int manhattan, conflict;
    };
    for (const Row& row : {
             // Reversed row: tiles 2 and 0 are each two columns off, which makes 4, and three
             // pairs stand in the wrong order at 2 each, which makes 6. In the next row tiles 6
             // and 1 are each three steps from home, but 6 does not belong to the first row, so it
             // conflicts with nothing there. In the last row, counting the blank's own two steps
             // would give 4 for a position two moves from the goal.
             Row{"goal", {0, 1, 2, 3, 4, 5, 6, 7, -1}, 0, 0},
             Row{"first row reversed", {2, 1, 0, 3, 4, 5, 6, 7, -1}, 4, 6},
             Row{"a tile of another row in the first row", {0, 6, 2, 3, 4, 5, 1, 7, -1}, 6, 0},
             // 1 2 _ / 4 5 3 / 7 8 6 is two moves from the goal: the empty cell is no tile.
             Row{"blank in the first row", {0, 1, -1, 3, 4, 2, 6, 7, 5}, 2, 0},
         }) {
        const Node n = Square3(row.cells);
        EXPECT_EQ(NPuzzle::FindManhattanDistance(n), row.manhattan) << row.label;
        EXPECT_EQ(NPuzzle::FindLinearConflict(n), row.conflict) << row.label;
        EXPECT_EQ(n.heuristic, row.manhattan + row.conflict) << row.label;
    }
    // On a wide board the row of a position comes from the column count.
    const Node wide({0, 1, 2, -1, 4, 5, 6, 3}, 2, 4);  // tile 3 one row below its cell
    // Tile 3 is at index 7. Divided by the 4 columns that is row 1, column 3, right below its
    // place; divided by the 2 rows it would come out wrong.
    EXPECT_EQ(NPuzzle::FindManhattanDistance(wide), 1);
}

TEST(NPuzzle, StartEqualToGoalTakesADetour) {
    const Node goal = Square3({0, 1, 2, 3, 4, 5, 6, 7, -1});
    NPuzzle puzzle(goal);
    auto path = puzzle.SolveWithAStar(1);
    ASSERT_TRUE(path.has_value());
    // The start is not tested against the goal, so the answer steps off it and back: three nodes,
    // two moves.
    EXPECT_EQ(path->size(), 3u);
    ExpectConnectedPath(*path, goal, goal);
}

TEST(NPuzzle, UnreachableGoalReturnsNothingAndKeepsCounts) {
    // 2 x 2 with two tiles swapped: only the 12 states of the other parity class are reachable.
    NPuzzle puzzle(Node({1, 0, 2, -1}, 2, 2));
    EXPECT_EQ(puzzle.SolveWithAStar(1), std::nullopt);
    // Four cells have 4! = 24 arrangements and moves reach half of them. Each of the 12 is closed
    // once and the open list runs empty.
    EXPECT_EQ(puzzle.closeCount, 12);
    EXPECT_EQ(puzzle.openCount, 0);
}

TEST(NPuzzle, SolvesDealtBoards) {
    TileRandom random(17);
    for (int i = 0; i < 8; ++i) {
        const TileLayout deal = TileGrid::RandomArr(3, random);
        // The board numbers tiles from 1 with 0 empty; the solver from 0 with -1 empty.
        std::vector<int> cells;
        for (int v : deal.cells) cells.push_back(v - 1);
        const Node start = Square3(cells);
        NPuzzle puzzle(start);
        auto path = puzzle.SolveWithAStar(1);
        ASSERT_TRUE(path.has_value()) << deal.ToText();
        ExpectConnectedPath(*path, start, puzzle.goalState);
        // The distance counts moves and the path counts nodes, start included.
        EXPECT_EQ(path->back().distance, static_cast<int>(path->size()) - 1);
    }
}

// The shortest length of every answer, held against the 3 x 3 distance table;
// the two farthest layouts (31 moves) among them.
TEST(NPuzzle, PathsAreShortest) {
    TileRandom random(23);
    std::vector<TileLayout> deals = {TileLayout::FromRows({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}),
                                     TileLayout::FromRows({{6, 4, 7}, {8, 5, 0}, {3, 2, 1}})};
    for (int i = 0; i < 150; ++i) deals.push_back(TileGrid::RandomArr(3, random));
    for (const TileLayout& deal : deals) {
        std::vector<int> cells;
        for (int v : deal.cells) cells.push_back(v - 1);
        NPuzzle puzzle(Square3(cells));
        auto path = puzzle.SolveWithAStar(1);
        ASSERT_TRUE(path.has_value()) << deal.ToText();
        const int moves = static_cast<int>(path->size()) - 1;
        // For a deal that is already solved the solver still returns its two-move detour, so the
        // table's distance is not used there.
        EXPECT_EQ(moves, IsGoalLayout(deal) ? 2 : eight::Distance(deal)) << deal.ToText();
    }
}

TEST(NPuzzle, ASearchPastItsBudgetStopsWithALogLine) {
    NPuzzle puzzle(Square3({7, 5, 6, 1, 4, 3, 2, -1, 0}));
    puzzle.nodeBudget = 500;
    eng::LogCapture log;
    // An exhausted budget gives the same empty result as an unreachable goal; the log line tells
    // them apart.
    EXPECT_EQ(puzzle.SolveWithAStar(1), std::nullopt);
    EXPECT_LE(puzzle.openCount + puzzle.closeCount, 500);
    EXPECT_TRUE(log.Contains("NPuzzle: the search stopped at its budget of 500 nodes; no solution"));
}

TEST(NPuzzle, PathFromAListOfClosedNodesMatchesTheSet) {
    const Node start = Square3({0, 1, 2, 3, -1, 5, 6, 4, 7});
    NPuzzle puzzle(start);
    auto path = puzzle.SolveWithAStar(1);
    ASSERT_TRUE(path.has_value());
    // Rebuild from the list form: the closed nodes along the path, in any order.
    std::vector<Node> close;
    // The nodes are made again by applying the moves, not copied from the path, because path nodes
    // carry the move onward. The walker ends on the goal, which stays out of the list and is
    // passed separately.
    Node walker = start;
    for (size_t i = 0; i + 1 < path->size(); ++i) {
        close.push_back(walker);
        walker = NPuzzle::ApplyOperator((*path)[i].appliedOp, walker, 1);
    }
    std::reverse(close.begin(), close.end());
    EXPECT_EQ(NPuzzle::GenerateSolutionPath(close, walker), *path);
}

TEST(NPuzzle, PrintsStatisticsAndNodesToTheDebugLog) {
    NPuzzle puzzle(Square3({0, 1, 2, 3, 4, 5, 6, -1, 7}));
    puzzle.SolveWithAStar(1);
    // Tiles are printed one higher than they are stored, so the blank -1 appears as 0.
    EXPECT_EQ(NPuzzle::NodeText(puzzle.solution[0]),
              "Operator: Right\n"
              " 1  2  3 \n"
              " 4  5  6 \n"
              " 7  0  8 \n"
              "--------------------\n");
    eng::LogCapture log;
    puzzle.PrintSolution();
    // Figures that can differ between runs, such as the time, are matched by their label alone.
    for (const char* line : {"Calculation Time: ", "Open Count: ", "Close Count: 1",
                             "Total Nodes Generated: ", "Length of Solution Path: 2",
                             "Solution:", "--------------------0", "--------------------1", "Operator: Root"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

}  // namespace
}  // namespace npuzzle
