#pragma once
// How one UNBLOCK block travels. It keeps to its line (its row when it lies
// horizontally, its column otherwise) and covers, at each lead along it (its
// first column, or its first row), the same cells shifted. One step toward a
// smaller lead (Back: left or up) or a larger one (Ahead: right or down) is
// allowed when the cells the step covers anew are free; a slide of any
// distance, the game's one move, is a run of such steps. The board state, the
// hint solver and the level tools all take their slides from here, so the
// rule of a slide exists once.
//
// Cells are bits of a word, row * 6 + column. Every occupancy handed to the
// steps holds Edge: a step off the grid "covers" that bit and is refused.

#include <cstdint>

class UnblockLine {
public:
    static constexpr int Size = 6;  // cells along a row or a column
    static constexpr uint64_t Edge = uint64_t(1) << 63;
    enum Toward : int { Back = 0, Ahead = 1 };

    UnblockLine() = default;
    // The line of a block that covers `cells` (at least one cell) and lies
    // horizontally or not; Lead() is where those cells stand.
    UnblockLine(bool horizontal, uint64_t cells);
    // The same for a straight block of `length` cells whose lead is `lead`.
    UnblockLine(bool horizontal, uint64_t cells, int lead, int length)
        : lead_(lead), last_(Size - length), horizontal_(horizontal) {
        Fill(cells);
    }

    bool Horizontal() const { return horizontal_; }
    int Lead() const { return lead_; }
    int Last() const { return last_; }  // the largest lead that keeps the block on the grid
    uint64_t Cells(int lead) const { return cells_[lead]; }
    // The cells a step from `lead` covers anew; Edge when it would leave the grid.
    uint64_t Entered(Toward d, int lead) const { return enter_[d][lead]; }
    // `occupied`: the other blocks' cells and Edge. The block's own cells
    // where it stands may be in it too when the slide is one step, or the
    // block has no gap along its line: such a step never enters them.
    bool CanStep(Toward d, int lead, uint64_t occupied) const { return (enter_[d][lead] & occupied) == 0; }
    // How many steps a slide from `lead` toward d can take.
    int Reach(Toward d, int lead, uint64_t occupied) const {
        int steps = 0;
        for (int q = lead; CanStep(d, q, occupied); q += d == Back ? -1 : 1) ++steps;
        return steps;
    }
    // Every lead a slide from `lead` reaches: Back nearest first, then Ahead nearest first.
    template <class F>
    void ForEachSlide(int lead, uint64_t occupied, F&& visit) const {
        for (int q = lead; CanStep(Back, q, occupied);) visit(--q);
        for (int q = lead; CanStep(Ahead, q, occupied);) visit(++q);
    }

private:
    // The tables, from the cells at lead_.
    void Fill(uint64_t cells) {
        const int stride = horizontal_ ? 1 : Size;
        for (int p = 0; p <= last_; ++p) {
            const int by = (p - lead_) * stride;
            cells_[p] = by >= 0 ? cells << by : cells >> -by;
        }
        for (int p = 0; p <= last_; ++p) {
            enter_[Back][p] = p > 0 ? cells_[p - 1] & ~cells_[p] : Edge;
            enter_[Ahead][p] = p < last_ ? cells_[p + 1] & ~cells_[p] : Edge;
        }
    }
    uint64_t enter_[2][Size] = {};
    uint64_t cells_[Size] = {};
    int lead_ = 0, last_ = 0;
    bool horizontal_ = true;
};
