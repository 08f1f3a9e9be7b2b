// Seeded random play on both sliding boards: after every move the occupancy
// matrix is exactly the union of the blocks' cells, no two blocks share a
// cell, and undoing every recorded move restores the start position.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "FakePlayContext.h"
#include "core/M1Board.h"
#include "core/M2Board.h"
#include "engine/base/Frame.h"

namespace {

using O = BlockOrientation;

// Empty string when consistent, else what is wrong.
std::string OccupancyFault(const SliderBoard& b) {
    // Counts the blocks on each cell independently of the board's own matrix, so that the two can
    // be compared at the end.
    Grid2D<int> count(b.size.x, b.size.y, 0);
    std::vector<const DirSlider*> all(b.sliders.begin(), b.sliders.end());
    all.insert(all.end(), b.obstacles.begin(), b.obstacles.end());
    for (const DirSlider* s : all) {
        const std::vector<Cell> cells = b.CellsOf(*s);
        // The empty check comes first because LeftUp of no cells gives a corner of INT_MAX, which
        // is no real cell.
        if (cells.empty() || b.TopLeftOf(*s) != DirSlider::LeftUp(cells))
            return "the top-left cell is not the cells'";
        for (const Cell& c : cells) {
            // Must come before the count below, which indexes the grid with this cell.
            if (!count.Inside(c)) return "a cell off the board";
            if (++count[c] > 1) return "two blocks on one cell";
        }
    }
    // Each count is 0 or 1 by now. Comparing every cell catches both a covered cell the board
    // thinks free and a cell still marked after its block has left.
    for (int r = 0; r < b.size.x; ++r)
        for (int c = 0; c < b.size.y; ++c)
            if (b.Taken({r, c}) != (count(r, c) == 1)) return "the board's occupancy differs from the blocks";
    return {};
}

// Gives the cells in slider order, so two snapshots compare block by block. Obstacles are left
// out, as the walks move only sliders.
std::vector<std::vector<Cell>> Cells(const SliderBoard& b) {
    std::vector<std::vector<Cell>> out;
    for (const DirSlider* s : b.sliders) out.push_back(b.CellsOf(*s));
    return out;
}

class BoardPlayout : public ::testing::Test {
protected:
    void SetUp() override { eng::Frame::Reset(); }
    void TearDown() override { eng::Frame::Reset(); }
};

TEST_F(BoardPlayout, UnblockMovesKeepTheBoardConsistentAndUndoRestoresTheStart) {
    // No escape block, so no stage ends mid-walk.
    FakePlayContext context(1, Level({Line(7, O::Vertical, {0, 0}, 3), Line(1, O::Horizontal, {0, 1}, 2),
                                      Line(2, O::Vertical, {0, 3}, 2), Line(8, O::Vertical, {1, 5}, 3),
                                      Line(3, O::Horizontal, {3, 0}, 2), Line(4, O::Vertical, {3, 2}, 2),
                                      Line(5, O::Horizontal, {4, 3}, 2), Line(9, O::Horizontal, {5, 0}, 3),
                                      Line(6, O::Horizontal, {2, 1}, 2)},
                                     {Line(10, O::Horizontal, {1, 1}, 1)}));
    for (unsigned seed = 1; seed <= 5; ++seed) {
        // Each seed gets a new board from the same stage record, so no walk depends on where
        // another one ended.
        M1Board b;
        b.SetPlayContext(&context);
        b.SetBoardSize({6, 6}, 0.7f, 0.f, {0, 0});
        const auto start = Cells(b);
        std::mt19937 random(seed);
        std::vector<SliderUndoRecord> history;
        for (int move = 0; move < 60; ++move) {
            DirSlider& s = *b.sliders[random() % b.sliders.size()];
            // Taken before the block is touched, because the record has to describe the position
            // that Undo returns to.
            const SliderUndoRecord before = b.UndoRecordOf(s);
            // ClickSlider, MoveSlider and Adjust are called in the order of a touch: press, drag,
            // release. The offset lies only along the block's own axis.
            b.ClickSlider(s);
            const float drag = std::uniform_real_distribution<float>(-6.f, 6.f)(random);
            const eng::Vec2 offset = s.dir == O::Horizontal ? eng::Vec2(drag, 0) : eng::Vec2(0, drag);
            b.MoveSlider(s, offset);
            const float speed = random() % 2 ? 0.01f : 1.f;
            // Only moves that Adjust reports are recorded. Were it to return false for a block
            // that did change cells, the undo walk would not get back to the start.
            if (b.Adjust(s, offset, speed)) history.push_back(before);
            eng::Frame::Run(0.25f);
            ASSERT_EQ(OccupancyFault(b), "") << "seed " << seed << " move " << move;
        }
        // A walk in which nearly every drag led nowhere would pass the checks below without
        // testing Undo.
        ASSERT_GT(history.size(), 10u) << "seed " << seed << ": the walk must move blocks to test anything";
        // Undone newest first: each record describes the board just before its own move, so an
        // older one fits only when the later moves have been taken back.
        while (!history.empty()) {
            ASSERT_TRUE(b.Undo(history.back())) << "seed " << seed;
            history.pop_back();
            eng::Frame::Run(0.25f);
            ASSERT_EQ(OccupancyFault(b), "") << "seed " << seed << " while undoing";
        }
        EXPECT_EQ(Cells(b), start) << "seed " << seed;
    }
}

TEST_F(BoardPlayout, EscapeMovesKeepTheBoardConsistentAndUndoRestoresTheStart) {
    // Every block gets the same orientation, even the upright pairs such as {0, 0}, {1, 0}; the
    // walk below tries all four directions on each of them.
    auto block = [](int prefabIndex, std::vector<Cell> cells) {
        return SliderData(-1, prefabIndex, 0, O::Horizontal, std::move(cells));
    };
    // The escape block sits high and the walk stops before it could reach the exit.
    FakePlayContext context(2,
                            Level({block(2, {{0, 0}, {1, 0}}), block(3, {{2, 1}, {2, 2}}), block(1, {{3, 0}}),
                                   block(1, {{4, 3}}), block(2, {{0, 3}, {1, 3}}), block(1, {{3, 3}})},
                                  {block(10, {{4, 0}})}));
    // One step in each direction in board space, where y points up: {0, 1} is a move to the row
    // above.
    const eng::Vec2 offsets[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (unsigned seed = 1; seed <= 5; ++seed) {
        M2Board b;
        b.SetPlayContext(&context);
        b.SetBoardSize(1.f, {5, 4}, 0.7f, 0.f, {0, 0});
        const auto start = Cells(b);
        std::mt19937 random(seed);
        std::vector<SliderUndoRecord> history;
        for (int move = 0; move < 80; ++move) {
            DirSlider& s = *b.sliders[random() % b.sliders.size()];
            const SliderUndoRecord before = b.UndoRecordOf(s);
            // A single call makes the whole step here, with no click or release. A refused step
            // returns false and leaves nothing to undo.
            if (b.MoveSlider(s, offsets[random() % 4])) history.push_back(before);
            eng::Frame::Run(0.2f);
            ASSERT_EQ(OccupancyFault(b), "") << "seed " << seed << " move " << move;
        }
        ASSERT_GT(history.size(), 10u) << "seed " << seed << ": the walk must move blocks to test anything";
        while (!history.empty()) {
            ASSERT_TRUE(b.Undo(history.back())) << "seed " << seed;
            history.pop_back();
            eng::Frame::Run(0.2f);
            ASSERT_EQ(OccupancyFault(b), "") << "seed " << seed << " while undoing";
        }
        EXPECT_EQ(Cells(b), start) << "seed " << seed;
        // Matching cells show only that the board's records are back. This checks that the node
        // itself also returned to its column, with a small tolerance for float rounding.
        for (const DirSlider* s : b.sliders)
            EXPECT_NEAR(s->localPosition.x, b.CellCorner(b.TopLeftOf(*s)).x, 1e-3f) << "seed " << seed;
    }
}

}  // namespace
