#pragma once
// How one UNBLOCK block travels. It keeps to its line (its row when it lies
// horizontally, its column otherwise) and covers, at each lead along it (its
// first column, or its first row), the same cells shifted. One step toward a
// smaller lead (Back: left or up) or a larger one (Ahead: right or down) is
// allowed when the cells the step covers anew are free; a slide of any
// distance, the game's one move, is a run of such steps. The board state, the
// hint solver and the level tools all take their slides from here, so the
// rule of a slide exists once: the static functions are the rule, a line's
// tables hold it for every lead of one block.
//
// Cells are bits of a word, row * 6 + column. Every occupancy handed to the
// steps holds Edge: a step off the grid "covers" that bit and is refused.

#include <cstdint>

class UnblockLine {
public:
    static constexpr int Size = 6;  // cells along a row or a column
    static constexpr uint64_t Edge = uint64_t(1) << 63;
    enum Toward : int { Back = 0, Ahead = 1 };

    // The cells one step toward d covers anew for a block covering `cells`;
    // Edge when the step would leave the grid.
    static uint64_t Entered(bool horizontal, Toward d, uint64_t cells) {
        constexpr uint64_t kColumn0 = 0x041041041ull, kRow0 = 0x3Full;
        const uint64_t edge = horizontal ? (d == Back ? kColumn0 : kColumn0 << (Size - 1))
                                         : (d == Back ? kRow0 : kRow0 << (Size * (Size - 1)));
        return (cells & edge) ? Edge : Stepped(horizontal, d, cells) & ~cells;
    }
    // The block's cells after one step toward d.
    static uint64_t Stepped(bool horizontal, Toward d, uint64_t cells) {
        const int by = horizontal ? 1 : Size;
        return d == Back ? cells >> by : cells << by;
    }
    // How many steps a slide toward d can take. `occupied`: the other blocks'
    // cells and Edge. The block's own cells where it stands may be in it too
    // when the block has no gap along its line: no step of a slide enters them.
    static int Reach(bool horizontal, Toward d, uint64_t cells, uint64_t occupied) {
        int steps = 0;
        for (; (Entered(horizontal, d, cells) & occupied) == 0; cells = Stepped(horizontal, d, cells)) ++steps;
        return steps;
    }

    UnblockLine() = default;
    // The line of a block that covers `cells` (at least one cell) and lies
    // horizontally or not; Lead() is where those cells stand.
    UnblockLine(bool horizontal, uint64_t cells);

    bool Horizontal() const { return horizontal_; }
    int Lead() const { return lead_; }
    int Last() const { return last_; }  // the largest lead that keeps the block on the grid
    uint64_t Cells(int lead) const { return cells_[lead]; }
    // The cells a step from `lead` covers anew; Edge when it would leave the grid.
    uint64_t Entered(Toward d, int lead) const { return enter_[d][lead]; }
    // `occupied` as for Reach; a single step never enters the block's own cells.
    bool CanStep(Toward d, int lead, uint64_t occupied) const { return (enter_[d][lead] & occupied) == 0; }
    // Every lead a slide from `lead` reaches: Back nearest first, then Ahead nearest first.
    template <class F>
    void ForEachSlide(int lead, uint64_t occupied, F&& visit) const {
        for (int q = lead; CanStep(Back, q, occupied);) visit(--q);
        for (int q = lead; CanStep(Ahead, q, occupied);) visit(++q);
    }

private:
    uint64_t enter_[2][Size] = {};
    uint64_t cells_[Size] = {};
    int lead_ = 0, last_ = 0;
    bool horizontal_ = true;
};
