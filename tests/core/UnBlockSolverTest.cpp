// The UNBLOCK board state's move generation and the state solver: the
// search, the solution cursor, and agreement with the hint solver on move counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/SlidingHints.h"
#include "core/UnBlockHR.h"
#include "core/UnBlockSolver.h"
#include "engine/base/Log.h"
#include "tests/core/SlidingFixtures.h"

using O = BlockOrientation;

namespace {
using Board = UnblockState;
// A block's place in this list is the number a move names it by. Tests that read Blocks()[0] as
// the escape block rely on it being listed first.
Board Make(std::vector<UnblockBlock> blocks) {
    return Board(std::move(blocks));
}
// Row and column count from 0 and name the top or left cell of the block. Block(O::Vertical, 2, 1,
// 2, false) therefore covers column 1 in rows 2 and 3.
UnblockBlock Block(O dir, int row, int col, int length, bool obstacle) {
    return {dir, row, col, length, obstacle};
}
// Every state one move away, in the order of Moves().
std::vector<std::string> Texts(const Board& board) {
    std::vector<std::string> out;
    for (const UnblockMove& m : board.Moves()) {
        // Each move is applied to a fresh copy, because Apply changes the board it is called on.
        // Without the copy, the second move would start from the result of the first.
        Board next = board;
        // Moves() may list only what Apply accepts. The check is for "not refused" rather than
        // Moved, since a slide that reaches the exit returns Won.
        EXPECT_NE(next.Apply(m), MoveOutcome::Refused);
        out.push_back(ToText(next));
    }
    return out;
}
}  // namespace

TEST(UnblockStateTest, BlocksStopEachOtherInEveryOrientationPair) {
    // Block A slides toward B: how far it gets shows where the two would overlap.
    struct Case {
        const char* label;
        // Block a has number 0 and b has number 1, so a move that names block 2 addresses nothing.
        UnblockBlock a, b;
        // A move is the block's number and the target of its leading cell, counted along its line
        // from the grid's edge, not the distance to slide.
        UnblockMove move;
        MoveOutcome outcome;
    };
    // A two-cell block sent to column 2 covers columns 2 and 3, so it hits a neighbour that starts
    // at 3; sent to column 1 it covers 1 and 2 and stops flush against it. In the jump case the
    // target cells 3 and 4 are free, but column 2 on the way is taken, so the path counts as well
    // as the end. Sent to column 5, the block would need a column 6.
    const Case cases[] = {
        {"horizontal into horizontal", Block(O::Horizontal, 3, 0, 2, false), Block(O::Horizontal, 3, 3, 2, false),
         {0, 2}, MoveOutcome::Refused},
        {"horizontal up to horizontal", Block(O::Horizontal, 3, 0, 2, false), Block(O::Horizontal, 3, 3, 2, false),
         {0, 1}, MoveOutcome::Moved},
        {"horizontal past another row", Block(O::Horizontal, 3, 0, 2, false), Block(O::Horizontal, 4, 2, 2, false),
         {0, 4}, MoveOutcome::Moved},
        {"vertical into vertical", Block(O::Vertical, 0, 4, 2, false), Block(O::Vertical, 3, 4, 2, false),
         {0, 2}, MoveOutcome::Refused},
        {"horizontal across vertical", Block(O::Horizontal, 1, 0, 3, false), Block(O::Vertical, 0, 4, 2, false),
         {0, 2}, MoveOutcome::Refused},
        {"horizontal under vertical", Block(O::Horizontal, 3, 0, 3, false), Block(O::Vertical, 0, 4, 2, false),
         {0, 3}, MoveOutcome::Moved},
        {"none acts vertical", Block(O::Horizontal, 1, 0, 3, false), Block(O::None, 1, 4, 1, true), {0, 2},
         MoveOutcome::Refused},
        {"a slide cannot jump a block", Block(O::Horizontal, 3, 0, 2, false), Block(O::Vertical, 2, 2, 2, false),
         {0, 3}, MoveOutcome::Refused},
        {"obstacles never move", Block(O::None, 0, 0, 1, true), Block(O::Horizontal, 5, 0, 2, false), {0, 1},
         MoveOutcome::Refused},
        {"no block of that number", Block(O::Horizontal, 3, 0, 2, false), Block(O::Horizontal, 5, 0, 2, false),
         {2, 1}, MoveOutcome::Refused},
        {"off the grid", Block(O::Horizontal, 3, 0, 2, false), Block(O::Horizontal, 5, 0, 2, false), {0, 5},
         MoveOutcome::Refused},
        {"a block half off the grid has no line to slide on", Block(O::Horizontal, 3, 5, 2, false),
         Block(O::Horizontal, 5, 0, 2, false), {0, 3}, MoveOutcome::Refused},
        {"the escape block reaches the exit", Block(O::Horizontal, 2, 0, 2, false),
         Block(O::Horizontal, 5, 0, 2, false), {0, 4}, MoveOutcome::Won},
    };
    for (const Case& c : cases) {
        Board board = Make({c.a, c.b});
        // The copy lets a refused move be checked for leaving the whole state as it was, not just
        // the block it named.
        const Board before = board;
        EXPECT_EQ(board.Apply(c.move), c.outcome) << c.label;
        if (c.outcome == MoveOutcome::Refused) {
            EXPECT_EQ(board, before) << c.label;
        } else {
            // Lead() and move.to use the same coordinate, so an accepted slide must land exactly
            // on its target, the winning one included.
            EXPECT_EQ(board.Blocks()[size_t(c.move.block)].Lead(), c.move.to) << c.label;
        }
    }
}

// Comparing whole vectors makes the order and the number of moves part of the check. A two-cell
// block on six columns can lead at 0 to 4, which leaves four slides from column 0, nearest first.
TEST(UnblockStateTest, MovesInOrderAndStoppedAtTheFirstBlockedCell) {
    // A 2-cell horizontal block at column 0 of an empty row: four slides right, none left.
    EXPECT_EQ(Texts(Make({Block(O::Horizontal, 2, 0, 2, false)})), (std::vector<std::string>{
                                                                                       "......"
                                                                                       "......"
                                                                                       ".AA..."
                                                                                       "......"
                                                                                       "......"
                                                                                       "......",
                                                                                       "......"
                                                                                       "......"
                                                                                       "..AA.."
                                                                                       "......"
                                                                                       "......"
                                                                                       "......",
                                                                                       "......"
                                                                                       "......"
                                                                                       "...AA."
                                                                                       "......"
                                                                                       "......"
                                                                                       "......",
                                                                                       "......"
                                                                                       "......"
                                                                                       "....AA"
                                                                                       "......"
                                                                                       "......"
                                                                                       "......",
                                                                                   }));
    // A vertical block with its upper neighbour taken and free cells beyond: only
    // downward moves; the obstacle itself never moves.
    const Board board = Make({Block(O::Vertical, 2, 1, 2, false), Block(O::None, 1, 1, 1, true)});
    // The block covers rows 2 and 3 and the obstacle sits in row 1. Row 0 is free, but the look
    // upward has to end at the obstacle. Downward the block can lead at rows 3 and 4, where it
    // touches the bottom edge.
    EXPECT_EQ(Texts(board), (std::vector<std::string>{
                                                "......"
                                                ".#...."
                                                "......"
                                                ".A...."
                                                ".A...."
                                                "......",
                                                "......"
                                                ".#...."
                                                "......"
                                                "......"
                                                ".A...."
                                                ".A....",
                                            }));
}

// MoveCount counts slides while MovesLeft counts boards still to be popped, so a start that is
// already solved gives 0 and 1.
TEST(UnBlockSolverTest, SolvedStartGivesZeroMovesAndOneBoard) {
    std::optional<BoardSolution> s = UnBlockSolver::Solver(Make({Block(O::Horizontal, 2, 4, 2, false)}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->MoveCount, 0);
    EXPECT_EQ(s->MovesLeft(), 1u);
}

// The vertical obstacle covers column 3 in rows 1 and 2 and cannot move. The escape block gets no
// further than columns 1 and 2, so the search has to run out of states and end without a result.
TEST(UnBlockSolverTest, UnsolvableAndEmptyBoardsGiveNone) {
    EXPECT_FALSE(UnBlockSolver::Solver(
        Make({Block(O::Horizontal, 2, 0, 2, false), Block(O::Vertical, 1, 3, 2, true)})));
    // The capture must exist before the empty board is solved, or the line that gives the reason
    // would be missed.
    eng::LogCapture log;
    EXPECT_FALSE(UnBlockSolver::Solver(Board()));
    EXPECT_TRUE(log.Contains("no blocks"));
}

TEST(UnBlockSolverTest, CursorStepsThroughTheSolution) {
    // Escape block at column 0 behind a vertical block: two moves.
    std::optional<BoardSolution> s = UnBlockSolver::Solver(
        Make({Block(O::Horizontal, 2, 0, 2, false), Block(O::Vertical, 2, 3, 2, false)}));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->MoveCount, 2);
    const std::string start =
        "......"
        "......"
        "AA.B.."
        "...B.."
        "......"
        "......";
    // Before the first Pop there is no current board; the cursor stands ahead of the start.
    EXPECT_FALSE(s->curBoard());
    EXPECT_EQ(ToText(*s->Pop()), start);
    const std::string second = ToText(*s->Pop());
    // The second board is only compared with the start, because the vertical block can clear row 2
    // by leading at row 0, 3 or 4, and each of these gives a solution of two moves.
    EXPECT_NE(second, start);
    // Restore steps the cursor back and returns the board that is current after the step, not the
    // one it puts back.
    EXPECT_EQ(ToText(*s->Restore()), start);
    // Two moves make three boards. Two pops leave one, and the restore makes it two again.
    EXPECT_EQ(s->MovesLeft(), 2u);  // the second board is back on top
    EXPECT_EQ(ToText(*s->Pop()), second);
    EXPECT_EQ(s->Pop()->Blocks()[0].col, 4);  // the solved board is the last
    EXPECT_FALSE(s->Pop());                        // past the last board: nothing to take, the cursor stays
    EXPECT_EQ(s->curBoard()->Blocks()[0].col, 4);
    // RestoreAll leaves the start as the current board, unlike a fresh solution, where curBoard()
    // is empty until the first Pop.
    s->RestoreAll();
    EXPECT_EQ(ToText(*s->curBoard()), start);
    EXPECT_FALSE(s->Restore());  // before the first board
    EXPECT_EQ(ToText(*s->curBoard()), start);
}

TEST(UnBlockSolverTest, LogsOneDebugLinePerExpandedNode) {
    eng::LogCapture log;
    std::optional<BoardSolution> s = UnBlockSolver::Solver(
        Make({Block(O::Horizontal, 2, 0, 2, false), Block(O::Vertical, 2, 3, 2, false)}));
    ASSERT_TRUE(s);
    ASSERT_FALSE(log.Lines().empty());
    // A call of rfind with position 0 can only match at the start of the line, so it works as a
    // prefix test.
    EXPECT_EQ(log.Lines()[0].rfind("0         ", 0), 0u) << log.Lines()[0];
    // Numbering starts at 0 and each node writes one line, so the last line must carry the line
    // count less one. A second line for some node, or a skipped number, would break this.
    EXPECT_EQ(log.Lines().back().rfind(std::to_string(log.Lines().size() - 1) + "         ", 0), 0u);
}

TEST(UnBlockSolverTest, AgreesWithTheHintSolverOnMoveCounts) {
    // The fixed seed gives the same sequence of boards on each run, so the n in a failure message
    // identifies the board.
    std::mt19937 rng(99);
    for (int n = 0; n < 40; ++n) {
        fixtures::TestStage stage = fixtures::RandomUnblock(rng);
        std::vector<BlockData> blocks = stage.Blocks();
        std::optional<Board> board = Board::FromBlocks(blocks);
        ASSERT_TRUE(board);
        UnBlockHR hint;
        const bool solvable = hint.Scan(SlidingHints::ToMap(blocks, 6, 6, SlidingHints::Tail::Unblock));
        std::optional<BoardSolution> s = UnBlockSolver::Solver(*board);
        // Both solvers must agree on whether a solution exists before their lengths can be
        // compared.
        ASSERT_EQ(bool(s), solvable) << n;
        // An unsolvable board has passed once both solvers say so; there are no boards to walk
        // through.
        if (!s) continue;
        // The hint solver's list is one longer than the number of slides: a solution of two moves
        // has three entries there.
        EXPECT_EQ(s->MoveCount + 1, int(hint.GetBestStepPrecess().size())) << n;
        // The boards of the solution are the start, then one legal slide each.
        ASSERT_EQ(s->MovesLeft(), size_t(s->MoveCount + 1)) << n;
        Board before = *s->Pop();
        EXPECT_EQ(before, *board) << n;
        while (std::optional<Board> after = s->Pop()) {
            // Texts() gives the boards one slide away, so finding the next board among them shows
            // that a single legal move leads to it.
            const std::vector<std::string> reachable = Texts(before);
            EXPECT_NE(std::find(reachable.begin(), reachable.end(), ToText(*after)), reachable.end()) << n;
            before = *after;
        }
        // The loop leaves the last board in `before`. Column 4 is the first beyond 3, and there a
        // two-cell escape block touches the right edge.
        EXPECT_GT(before.Blocks()[0].col, 3) << n;
    }
}

TEST(UnBlockSolverTest, SolvesABoardCrowdedWithSingleCells) {
    // 27 one-cell blocks fill rows 0-1 and 3-5 but for column 3 below the
    // escape row: with the escape block and the cell in its way, more blocks
    // than one word of the search's keys holds. The cell steps down, the
    // escape block leaves: two moves.
    std::vector<UnblockBlock> blocks{Block(O::Horizontal, 2, 0, 2, false), Block(O::None, 2, 3, 1, false)};
    // Row 2 is left out because it is the escape row. Rows 0 and 1 give 12 cells, rows 3 to 5 give
    // five each, 27 in all.
    for (int r : {0, 1, 3, 4, 5})
        for (int c = 0; c < 6; ++c)
            if (r < 2 || c != 3) blocks.push_back(Block(O::None, r, c, 1, false));
    // This guards the premise of the test: with fewer blocks the solver could pass without using
    // more than one word per key.
    ASSERT_EQ(blocks.size(), 29u);
    std::optional<BoardSolution> s = UnBlockSolver::Solver(Make(blocks));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->MoveCount, 2);
    s->Pop();
    // The text holds six characters per row, so row 2 starts at 12. After the first move the cell
    // has left the row and the escape block has not yet slid.
    EXPECT_EQ(ToText(*s->Pop()).substr(12, 6), "AA....");
}

TEST(UnblockStateTest, FromBlocksRefusesBlocksThatAreNotStraightLines) {
    // The first list turns a corner, the second runs to column 6 on a grid whose last column is 5,
    // and the third has no cells.
    std::vector<Cell> bent{{0, 0}, {0, 1}, {1, 1}}, off{{2, 5}, {2, 6}}, none;
    BlockData b;
    b.dir = O::Horizontal;
    for (std::vector<Cell>* cells : {&bent, &off, &none}) {
        // The block holds a pointer to the cells, so the vectors must outlive the call to
        // FromBlocks.
        b.occupa = cells;
        // A new string for each case keeps one case's message from satisfying the check of the
        // next.
        std::string error;
        EXPECT_FALSE(Board::FromBlocks({b}, &error));
        EXPECT_FALSE(error.empty());
    }
}
