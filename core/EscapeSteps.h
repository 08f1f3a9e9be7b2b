#pragma once
// How one ESCAPE block travels. It keeps its shape and steps one cell left,
// right, up or down; a step is allowed when every cell the block lands on is
// on the board and free of the other blocks. The board state, the hint solver
// and the level tools all take their steps from here, so the rule of a step
// exists once.
//
// Cells are bits of a word, row * 4 + column. A place is the cell of the
// block's anchor, the cell its shape's offsets count from. Every occupancy
// handed to the steps holds Edge: a step off the board "covers" that bit.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

class EscapeSteps {
public:
    static constexpr int Rows = 5, Cols = 4, Places = Rows * Cols;
    static constexpr uint32_t Edge = uint32_t(1) << 31;
    // The four steps, in this order in every table.
    enum Step : int { Left = 0, Right = 1, Up = 2, Down = 3 };
    static constexpr eng::Cell kStepCell[4] = {eng::Cell(0, -1), eng::Cell(0, 1), eng::Cell(-1, 0), eng::Cell(1, 0)};
    static constexpr int kStepPlace[4] = {-1, 1, -Cols, Cols};

    // The cells (row, column) as bits after `by`; Edge when one of them would
    // stand off the board.
    static uint32_t CellsAfter(const std::vector<eng::Cell>& cells, eng::Cell by);

    EscapeSteps() = default;
    // The steps of a block whose cells stand at `shape` (row, column) from its anchor.
    explicit EscapeSteps(const std::vector<eng::Cell>& shape);

    // The block's cells with its anchor at `place`; 0 where the shape does not fit.
    uint32_t Cells(int place) const { return cells_[size_t(place)]; }
    // The cells each step from `place` covers anew, Left, Right, Up, Down;
    // Edge for a step off the board and for every step from a place the
    // shape does not fit.
    const std::array<uint32_t, 4>& Entered(int place) const { return enter_[size_t(place)]; }
    // `occupied`: every block's cells and Edge (a step never enters the
    // block's own cells where it stands).
    bool CanStep(Step d, int place, uint32_t occupied) const { return (enter_[size_t(place)][d] & occupied) == 0; }
    static int To(Step d, int place) { return place + kStepPlace[d]; }

private:
    std::array<uint32_t, Places> cells_{};
    std::array<std::array<uint32_t, 4>, Places> enter_{};
};
