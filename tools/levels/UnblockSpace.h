#pragma once
// The state graph of one UNBLOCK block set: a state packs each block's
// position along its line into 3 bits (block 0, the escape block, lowest);
// a move slides one block any number of free cells, the game's unit of one
// move.

#include <array>
#include <cstdint>

#include "tools/levels/UnblockBoard.h"

namespace levels {

class UnblockSpace {
public:
    explicit UnblockSpace(const UnblockBoard& board);

    uint64_t Encode(const UnblockBoard& board) const;
    UnblockBoard Decode(uint64_t state) const;
    bool IsSolved(uint64_t state) const { return (state & 7) == kUnblockSolvedPos; }

    template <class F>
    void ForEachNeighbor(uint64_t state, F&& visit) const {
        std::array<int, kUnblockMaxPieces> pos;
        uint64_t occ = walls_;
        for (int b = 0; b < count_; ++b) {
            pos[b] = static_cast<int>(state >> (3 * b) & 7);
            occ |= masks_[b][pos[b]];
        }
        for (int b = 0; b < count_; ++b) {
            const int p = pos[b];
            const uint64_t others = occ & ~masks_[b][p];
            const int shift = 3 * b;
            for (int q = p - 1; q >= 0 && !(masks_[b][q] & others); --q)
                visit(state ^ (static_cast<uint64_t>(p ^ q) << shift));
            for (int q = p + 1; q <= maxPos_[b] && !(masks_[b][q] & others); ++q)
                visit(state ^ (static_cast<uint64_t>(p ^ q) << shift));
        }
    }

private:
    UnblockBoard shape_;  // the block set; positions are taken from states
    int count_ = 0;
    uint64_t walls_ = 0;
    std::array<std::array<uint64_t, kUnblockSize>, kUnblockMaxPieces> masks_{};
    std::array<int, kUnblockMaxPieces> maxPos_{};
};

}  // namespace levels
