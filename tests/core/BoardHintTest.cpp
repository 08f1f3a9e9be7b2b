// The hint glue on the real boards: the stage is built from its record by
// M1Board / M2Board, Solver() gives the steps, and playing them through the
// boards' own move operations wins the stage in exactly that many moves.

#include <gtest/gtest.h>

#include <random>

#include "FakePlayContext.h"
#include "core/HuarongRoad.h"
#include "core/M1Board.h"
#include "core/M2Board.h"
#include "core/SlidingHints.h"
#include "engine/base/Frame.h"
#include "tests/core/SlidingFixtures.h"

namespace {

// Frame is driven through static calls, so its state is shared by the tests in this program.
// Resetting it before and after each test keeps work left by one board from running into the next.
class BoardHint : public ::testing::Test {
protected:
    void SetUp() override { eng::Frame::Reset(); }
    void TearDown() override { eng::Frame::Reset(); }
};

// Plays `steps` on an UNBLOCK board: each must lie within the block's free
// cells as the board computes them. Returns "" when the stage is won by the last.
std::string PlayUnblock(M1Board& b, const std::vector<HintStep>& steps) {
    bool won = false;
    b.exitStartedEvent.Subscribe([&] { won = true; });
    for (size_t n = 0; n < steps.size(); ++n) {
        // Checked at the top of the loop so that a win with steps still left is reported: if step
        // 0 wins a two-step list, the result is "won before step 1". A win by the last step falls
        // through to the check after the loop.
        if (won) return "won before step " + std::to_string(n);
        // In a step, x is the block number and y, z are the target row and column of its top-left
        // cell.
        DirSlider* s = b.SliderAt(steps[n].x);
        if (!s) return "step " + std::to_string(n) + " names no block";
        const Cell from = b.TopLeftOf(*s);
        // Worked out afresh for each step, because the slides before it changed which cells are
        // free. Movement holds counts of cells, so left and up are negated before they are
        // compared with the signed dr and dc.
        const Movement free = b.CalculateMovement(s->index());
        const int dr = steps[n].y - from.x, dc = steps[n].z - from.y;
        // A block may move only along its own axis, and a slide of zero cells is refused too,
        // since it would pad the step count without changing the board.
        const bool fits = s->dir == BlockOrientation::Horizontal
                              ? dr == 0 && dc != 0 && -free.Left <= dc && dc <= free.Right
                              : dc == 0 && dr != 0 && -free.Up <= dr && dr <= free.Down;
        if (!fits) return "step " + std::to_string(n) + " is not a free slide";
        b.GuideAdjust(*s, Cell(steps[n].y, steps[n].z));
        // Frames are run so that the slide can end before the next step reads the block's cell.
        eng::Frame::Run(0.5f);
    }
    return won ? "" : "not won";
}

// Plays `steps` on an ESCAPE board through MoveSlider, one cell each.
std::string PlayEscape(M2Board& b, const std::vector<HintStep>& steps) {
    bool won = false;
    b.exitStartedEvent.Subscribe([&] { won = true; });
    for (size_t n = 0; n < steps.size(); ++n) {
        if (won) return "won before step " + std::to_string(n);
        DirSlider* s = b.SliderAt(steps[n].x);
        if (!s) return "step " + std::to_string(n) + " names no block";
        const Cell from = b.TopLeftOf(*s);
        const int dr = steps[n].y - from.x, dc = steps[n].z - from.y;
        // ESCAPE steps are single cells, so the distance must be 1: standing still gives 0, and a
        // diagonal gives 1 + 1 = 2.
        if (std::abs(dr) + std::abs(dc) != 1) return "step " + std::to_string(n) + " is not one cell";
        // Board space has y upwards: a step down the rows is a finger moving down.
        if (!b.MoveSlider(*s, eng::Vec2(float(dc), float(-dr))))
            return "step " + std::to_string(n) + " refused";
        eng::Frame::Run(0.5f);
        // An accepted move is not yet a correct one, so the cell is read again once the frames
        // have run.
        if (b.TopLeftOf(*s) != Cell(steps[n].y, steps[n].z))
            return "step " + std::to_string(n) + " landed elsewhere";
    }
    // Leaves extra time after the last step for the win event to arrive before the flag is read.
    eng::Frame::Run(1.f);
    return won ? "" : "not won";
}

}  // namespace

// Block numbers are positions in the stage list, so the vertical block with prefab index 7 is
// block 1. It covers rows 0-2 of column 2 and bars the escape block's row; {1, 3, 2} drops it to
// rows 3-5, then {0, 2, 4} takes the escape block to columns 4-5.
TEST_F(BoardHint, UnblockExampleStageGivesTheDocumentedSteps) {
    FakePlayContext context(1, Level({Line(0, BlockOrientation::Horizontal, {2, 0}, 2),
                                      Line(7, BlockOrientation::Vertical, {0, 2}, 3),
                                      Line(1, BlockOrientation::Horizontal, {5, 0}, 2)},
                                     {Line(10, BlockOrientation::Horizontal, {0, 5}, 1)}));
    M1Board b;
    // The boards in these tests get their context first and their size second; Solver() is called
    // only after both.
    b.SetPlayContext(&context);
    b.SetBoardSize({6, 6}, 0.7f, 0.f, {0, 0});
    const std::vector<HintStep> steps = b.Solver();
    EXPECT_EQ(steps, (std::vector<HintStep>{{1, 3, 2}, {0, 2, 4}}));
    EXPECT_EQ(PlayUnblock(b, steps), "");
    EXPECT_TRUE(b.Solver().empty());  // solved: nothing left to show
}

TEST_F(BoardHint, EscapeExampleStageGivesTheDocumentedMap) {
    FakePlayContext context(
        2, Level({Block(0, BlockOrientation::None, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}),
                  Block(3, BlockOrientation::Horizontal, {{2, 1}, {2, 2}}),
                  Block(1, BlockOrientation::None, {{3, 0}}), Block(1, BlockOrientation::None, {{3, 3}})},
                 {Block(10, BlockOrientation::None, {{0, 0}})}));
    M2Board b;
    b.SetPlayContext(&context);
    b.SetBoardSize(1.f, {5, 4}, 0.7f, 0.f, {0, 0});
    SliderBoard::SolverInput input = b.SolverBlocks();
    std::vector<BlockData>& blocks = input.blocks;
    // Twenty characters give the 5 x 4 cells row by row, with '|' for an empty cell. The tail
    // names the highest letter, D, then groups the pieces by kind: B, the two single cells CD, and
    // the obstacle 1.
    EXPECT_EQ(M2Board::ToMap(blocks, 5, 4), "1AA||AA||BB|C||D||||-D-B-CD-1");
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(*blocks[0].occupa, b.CellsOf(*b.sliders[0]));  // the cells the board's state gives
    EXPECT_EQ(*blocks[4].occupa, b.CellsOf(*b.obstacles[0]));
    const std::vector<HintStep> steps = b.Solver();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(PlayEscape(b, steps), "");
}

TEST_F(BoardHint, FollowingTheStepsWinsRandomStagesOfBothModes) {
    std::mt19937 rng(4242);
    int played = 0;
    for (int n = 0; n < 60; ++n) {
        fixtures::TestStage stage = fixtures::RandomUnblock(rng);
        std::vector<BlockData> blocks = stage.Blocks();
        // Solved straight from the fixture's blocks, without a board, to compare with what the
        // board's own Solver() finds for the same stage.
        const std::vector<HintStep> expected = SlidingHints::Solve(blocks, 6, 6, SlidingHints::Tail::Unblock);
        FakePlayContext context(1, stage.ToLevel());
        M1Board b;
        b.SetPlayContext(&context);
        b.SetBoardSize({6, 6}, 0.7f, 0.f, {0, 0});
        const std::vector<HintStep> steps = b.Solver();
        EXPECT_EQ(steps, expected) << "unblock " << n;  // same block order, same steps
        // An empty list means unsolvable or already won. The comparison above has still been made,
        // but there is nothing to play.
        if (steps.empty()) continue;
        ++played;
        EXPECT_EQ(PlayUnblock(b, steps), "") << "unblock " << n;
        eng::Frame::Reset();
    }
    // Counts kept stages rather than tries, so the loop ends only when the generator has given 15
    // that are solvable and have at most 20000 nodes.
    for (int n = 0, kept = 0; kept < 15; ++n) {
        fixtures::TestStage stage = fixtures::RandomEscape(rng);
        std::vector<BlockData> blocks = stage.Blocks();
        HuarongRoad probe(true);
        if (!probe.Scan(SlidingHints::ToMap(blocks, 5, 4, SlidingHints::Tail::Escape)) ||
            probe.NodeCount() > 20000)
            continue;
        ++kept;
        FakePlayContext context(2, stage.ToLevel());
        M2Board b;
        b.SetPlayContext(&context);
        b.SetBoardSize(1.f, {5, 4}, 0.7f, 0.f, {0, 0});
        const std::vector<HintStep> steps = b.Solver();
        // The solver's path includes the start position, so it is one entry longer than the list
        // of steps.
        EXPECT_EQ(steps.size() + 1, probe.GetBestStepPrecess().size()) << "escape " << n;
        ++played;
        EXPECT_EQ(PlayEscape(b, steps), "") << "escape " << n;
        eng::Frame::Reset();
    }
    // The ESCAPE loop adds 15, so at least 26 of the 60 UNBLOCK stages must have been playable.
    EXPECT_GT(played, 40);
}
