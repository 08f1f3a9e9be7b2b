/*
 * Tests a sliding block on its own, without a board: first how it derives its lead cells and
 * shifted cells from its shape, then how its move animation runs. The shape tests build a block
 * and query it at once. The move tests start a move and then advance the shared frame clock by
 * hand, so the time that has passed is known at each check. A running move sets a guard that
 * refuses further moves unless they are forced, and an ending move clears it.
 */
#include "core/DirSlider.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/base/Frame.h"

namespace {

using O = BlockOrientation;

// Blocks are scene nodes, which do not copy: tests hold them by pointer.
std::unique_ptr<DirSlider> Piece(O dir, std::vector<Cell> cells, int length) {
    auto s = std::make_unique<DirSlider>();
    // Direction goes in before the cells because the lead cells depend on it: the same 2 x 2 shape
    // has two when horizontal and one when vertical.
    s->dir = dir;
    s->length = length;
    s->SetShape(cells);
    return s;
}

TEST(DirSliderLeadCells, FollowTheTopLeftCellAndAHorizontalBlocksColumn) {
    struct Row {
        const char* label;
        O dir;
        // Of leftUp, only the size and the first entry are checked.
        std::vector<Cell> cells, leftUp;
    };
    const Row rows[] = {
        {"horizontal car", O::Horizontal, {{2, 0}, {2, 1}}, {{2, 0}}},
        {"horizontal 2 x 2", O::Horizontal, {{3, 1}, {3, 2}, {4, 1}, {4, 2}}, {{3, 1}, {4, 1}}},
        {"horizontal, cells listed bottom first",
         O::Horizontal,
         {{4, 2}, {4, 1}, {3, 2}, {3, 1}},
         {{3, 1}, {4, 1}}},
        {"vertical truck", O::Vertical, {{0, 5}, {1, 5}, {2, 5}}, {{0, 5}}},
        {"vertical 2 x 2 keeps one entry", O::Vertical, {{3, 1}, {3, 2}, {4, 1}, {4, 2}}, {{3, 1}}},
        {"none keeps one entry", O::None, {{0, 0}, {1, 0}}, {{0, 0}}},
        // The column walk stops at the first row the block does not cover below the corner.
        {"L shape with a gap under the corner", O::Horizontal, {{0, 0}, {0, 1}, {1, 1}}, {{0, 0}}},
    };
    for (const Row& row : rows) {
        auto s = Piece(row.dir, row.cells, 2);
        EXPECT_EQ(s->LeadCount(), static_cast<int>(row.leftUp.size())) << row.label;
        EXPECT_EQ(s->CellsAt(row.leftUp[0]), row.cells)
            << row.label << ": the block keeps the list it was given";
        // Moving the corner by (1, 2) shifts the cells by the same amount, with no clipping to a
        // board: the truck's first cell (0, 5) becomes (1, 7).
        EXPECT_EQ(s->CellsAt(row.leftUp[0] + Cell(1, 2)).front(), row.cells.front() + Cell(1, 2))
            << row.label;
    }
}

TEST(DirSliderLeadCells, TopLeftIsTakenPerAxis) {
    // The smallest row comes from one cell and the smallest column from the other, so the corner
    // (1, 2) is not itself a cell of the block.
    EXPECT_EQ(DirSlider::LeftUp({{1, 3}, {2, 2}}), Cell(1, 2));
    EXPECT_EQ(DirSlider::LeftUp({}), Cell(INT_MAX, INT_MAX));
}


class DirSliderMove : public ::testing::Test {
protected:
    void SetUp() override { eng::Frame::Reset(); }
    void TearDown() override { eng::Frame::Reset(); }
};

TEST_F(DirSliderMove, TakesDistanceOverTwelveSecondsWithAnEaseIn) {
    auto piece = Piece(O::Horizontal, {{0, 0}, {0, 1}}, 2);
    DirSlider& s = *piece;
    int ends = 0;
    ASSERT_TRUE(s.Move(
        {1.2f, 0}, [&](DirSlider& moved) { ends += &moved == &s; }, false));
    eng::Frame::Run(0.05f, 0.01f);
    EXPECT_LT(s.localPosition.x, 0.6f) << "ease-in: less than half the way at half the time";
    EXPECT_GT(s.localPosition.x, 0.f);
    // Total time is now 0.08 s, short of the 0.1 s that 1.2 units take at 12 units a second; the
    // next run passes it at 0.12 s.
    eng::Frame::Run(0.03f, 0.01f);
    EXPECT_EQ(ends, 0);
    eng::Frame::Run(0.04f, 0.01f);
    EXPECT_EQ(ends, 1) << "1.2 units take 0.1 s";
    EXPECT_FLOAT_EQ(s.localPosition.x, 1.2f);
    EXPECT_FALSE(s.moveAnim);
}

TEST_F(DirSliderMove, SecondMoveIsRefusedUnlessForced) {
    auto piece = Piece(O::Vertical, {{0, 0}, {1, 0}}, 2);
    DirSlider& s = *piece;
    std::vector<std::string> ends;
    ASSERT_TRUE(s.Move(
        {0, -2.4f}, [&](DirSlider&) { ends.push_back("first"); }, false));
    EXPECT_FALSE(s.CanMove(false));
    EXPECT_FALSE(s.Move(
        {0, -4.8f}, [&](DirSlider&) { ends.push_back("refused"); }, false));

    EXPECT_TRUE(s.CanMove(true));
    ASSERT_TRUE(s.Move(
        {0, -1.2f}, [&](DirSlider&) { ends.push_back("forced"); }, true));
    // Forcing does not cancel the first move: both callbacks run, the forced one after 1.2 / 12 =
    // 0.1 s and the first after 0.2 s. The refused move's callback never does.
    eng::Frame::Run(0.5f);
    EXPECT_EQ(ends, (std::vector<std::string>{"forced", "first"})) << "the forced move is shorter";
    EXPECT_FALSE(s.moveAnim) << "the first move's end clears the guard";
    EXPECT_TRUE(s.Move({0, 0}, nullptr, false));
}

}  // namespace
