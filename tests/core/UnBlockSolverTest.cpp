// The rush-hour state solver: its move generation, the search, the solution
// cursor, and agreement with the hint solver on move counts.

#include <gtest/gtest.h>

#include <random>

#include "core/SlidingHints.h"
#include "core/UnBlockHR.h"
#include "core/UnBlockSolver.h"
#include "engine/base/Log.h"
#include "tests/core/SlidingFixtures.h"

using namespace rushhour;
using O = BlockOrientation;

namespace {
Board Make(std::vector<Block> blocks) {
    return Board(std::move(blocks));
}
std::vector<std::string> Texts(const std::vector<Board>& boards) {
    std::vector<std::string> out;
    for (const Board& b : boards) out.push_back(ToText(b));
    return out;
}
}  // namespace

TEST(RushHourBoardTest, IntersectsCoversEveryOrientationPair) {
    struct Case {
        const char* label;
        Block a, b;
        bool hit;
    };
    const Case cases[] = {
        {"horizontal overlap", Block(O::Horizontal, 2, 0, 2, false), Block(O::Horizontal, 2, 1, 3, false),
         true},
        {"horizontal touching", Block(O::Horizontal, 2, 0, 2, false), Block(O::Horizontal, 2, 2, 2, false),
         false},
        {"horizontal other row", Block(O::Horizontal, 2, 0, 2, false), Block(O::Horizontal, 3, 0, 2, false),
         false},
        {"vertical overlap", Block(O::Vertical, 0, 4, 3, false), Block(O::Vertical, 2, 4, 2, false), true},
        {"vertical touching", Block(O::Vertical, 0, 4, 2, false), Block(O::Vertical, 2, 4, 2, false), false},
        {"cross", Block(O::Horizontal, 1, 2, 3, false), Block(O::Vertical, 0, 3, 2, false), true},
        {"cross missed", Block(O::Horizontal, 1, 2, 3, false), Block(O::Vertical, 2, 3, 2, false), false},
        {"none acts vertical", Block(O::Horizontal, 1, 2, 3, false), Block(O::None, 1, 4, 1, true), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.hit) << c.label;
        EXPECT_EQ(c.b.Intersects(c.a), c.hit) << c.label << " (swapped)";
    }
}

TEST(RushHourBoardTest, LegalMovesInOrderAndStoppedAtTheFirstBlockedCell) {
    // A 2-cell horizontal block at column 0 of an empty row: four slides right, none left.
    EXPECT_EQ(Texts(Make({Block(O::Horizontal, 2, 0, 2, false)}).GetLegalMoves()), (std::vector<std::string>{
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
    EXPECT_EQ(Texts(board.GetLegalMoves()), (std::vector<std::string>{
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
    EXPECT_EQ(ReverseRange(3, 3), (std::vector<int>{3, 2, 1}));
}

TEST(UnBlockSolverTest, SolvedStartGivesZeroMovesAndOneBoard) {
    std::optional<BoardSolution> s = UnBlockSolver::Solver(Make({Block(O::Horizontal, 2, 4, 2, false)}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->MoveCount, 0);
    EXPECT_EQ(s->MovesLeft(), 1u);
}

TEST(UnBlockSolverTest, UnsolvableAndEmptyBoardsGiveNone) {
    EXPECT_FALSE(UnBlockSolver::Solver(
        Make({Block(O::Horizontal, 2, 0, 2, false), Block(O::Vertical, 1, 3, 2, true)})));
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
    EXPECT_FALSE(s->curBoard());
    EXPECT_EQ(ToText(*s->Pop()), start);
    const std::string second = ToText(*s->Pop());
    EXPECT_NE(second, start);
    EXPECT_EQ(ToText(*s->Restore()), start);
    EXPECT_EQ(s->MovesLeft(), 2u);  // the second board is back on top
    EXPECT_EQ(ToText(*s->Pop()), second);
    EXPECT_EQ(s->Pop()->Blocks()[0].Column(), 4);  // the solved board is the last
    EXPECT_FALSE(s->Pop());                        // past the last board: nothing to take, the cursor stays
    EXPECT_EQ(s->curBoard()->Blocks()[0].Column(), 4);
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
    EXPECT_EQ(log.Lines()[0].rfind("0         ", 0), 0u) << log.Lines()[0];
    EXPECT_EQ(log.Lines().back().rfind(std::to_string(log.Lines().size() - 1) + "         ", 0), 0u);
}

TEST(UnBlockSolverTest, AgreesWithTheHintSolverOnMoveCounts) {
    std::mt19937 rng(99);
    for (int n = 0; n < 40; ++n) {
        fixtures::TestStage stage = fixtures::RandomUnblock(rng);
        std::vector<BlockData> blocks = stage.Blocks();
        std::optional<Board> board = FromBlocks(blocks);
        ASSERT_TRUE(board);
        UnBlockHR hint;
        const bool solvable = hint.Scan(SlidingHints::ToMap(blocks, 6, 6, SlidingHints::Tail::Unblock));
        std::optional<BoardSolution> s = UnBlockSolver::Solver(*board);
        ASSERT_EQ(bool(s), solvable) << n;
        if (s) {
            EXPECT_EQ(s->MoveCount + 1, int(hint.GetBestStepPrecess().size())) << n;
        }
    }
}

TEST(RushHourBoardTest, FromBlocksRefusesBlocksThatAreNotStraightLines) {
    std::vector<Cell> bent{{0, 0}, {0, 1}, {1, 1}}, off{{2, 5}, {2, 6}}, none;
    BlockData b;
    b.dir = O::Horizontal;
    for (std::vector<Cell>* cells : {&bent, &off, &none}) {
        b.occupa = cells;
        std::string error;
        EXPECT_FALSE(FromBlocks({b}, &error));
        EXPECT_FALSE(error.empty());
    }
}
