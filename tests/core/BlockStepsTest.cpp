// The one-block move rules that the board states, the hint solvers and the
// level tools share: a step never wraps round the side of the board, and a
// block's tables agree with the rule for every place it can stand.

#include <gtest/gtest.h>

#include "core/EscapeSteps.h"
#include "core/UnblockLine.h"

namespace {

using eng::Cell;

uint64_t Bit(int row, int col) {
    return uint64_t(1) << (row * UnblockLine::Size + col);
}

TEST(UnblockLineTest, StepsStopAtTheGridsEdgesAndAtOtherBlocks) {
    using L = UnblockLine;
    struct Case {
        const char* label;
        bool horizontal;
        uint64_t cells, others;
        int back, ahead;
    };
    const Case cases[] = {
        // Row 1, columns 0-1: a step left would wrap into row 0's last column.
        {"car at the left edge", true, Bit(1, 0) | Bit(1, 1), 0, 0, 4},
        {"car at the right edge", true, Bit(1, 4) | Bit(1, 5), 0, 4, 0},
        {"truck at the bottom", false, Bit(3, 2) | Bit(4, 2) | Bit(5, 2), 0, 3, 0},
        {"car between two blocks", true, Bit(2, 2) | Bit(2, 3), Bit(2, 0) | Bit(2, 5), 1, 1},
        {"a block across the column", false, Bit(0, 4) | Bit(1, 4), Bit(3, 4), 0, 1},
    };
    for (const Case& c : cases) {
        const uint64_t occupied = c.others | c.cells | L::Edge;
        EXPECT_EQ(L::Reach(c.horizontal, L::Back, c.cells, occupied), c.back) << c.label;
        EXPECT_EQ(L::Reach(c.horizontal, L::Ahead, c.cells, occupied), c.ahead) << c.label;
        // The line's tables slide the same way from where the block stands.
        const L line(c.horizontal, c.cells);
        int back = 0, ahead = 0;
        line.ForEachSlide(line.Lead(), occupied, [&](int q) { ++(q < line.Lead() ? back : ahead); });
        EXPECT_EQ(back, c.back) << c.label;
        EXPECT_EQ(ahead, c.ahead) << c.label;
    }
}

TEST(EscapeStepsTest, AStepKeepsTheShapeAndItsAnchorOnTheBoard) {
    using S = EscapeSteps;
    // A domino lying one cell right of its anchor: at column 0 the cells could
    // step left, but the anchor would leave the board (its place would name
    // the last column of the row above), so the step is refused.
    const S offset({Cell(0, 1), Cell(0, 2)});
    EXPECT_EQ(offset.Entered(4)[S::Left], S::Edge) << "anchor at row 1, column 0";
    EXPECT_EQ(offset.Entered(5)[S::Left], 1u << 5) << "anchor at row 1, column 1: enters (1, 1)";
    EXPECT_EQ(offset.Cells(3), 0u) << "the domino does not fit with its anchor in the last column";
    EXPECT_EQ(offset.Entered(3)[S::Down], S::Edge) << "nor steps from there";

    // The 2 x 2 block at the exit: down is the edge, up enters the row above.
    const S square({Cell(0, 0), Cell(0, 1), Cell(1, 0), Cell(1, 1)});
    const int exit = 3 * S::Cols + 1;
    EXPECT_EQ(square.Entered(exit)[S::Down], S::Edge);
    EXPECT_EQ(square.Entered(exit)[S::Up], (1u << 9) | (1u << 10));
    EXPECT_EQ(S::To(S::Up, exit), exit - S::Cols);
    const uint32_t occupied = square.Cells(exit) | (1u << 10) | S::Edge;
    EXPECT_FALSE(square.CanStep(S::Up, exit, occupied));
    EXPECT_TRUE(square.CanStep(S::Left, exit, occupied));

    EXPECT_EQ(S::CellsAfter({Cell(4, 3)}, Cell(0, 1)), S::Edge) << "off the right side";
    EXPECT_EQ(S::CellsAfter({Cell(4, 3)}, Cell(-1, 0)), 1u << 15);
}

}  // namespace
