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

    // The measures of StageStudy.h. States name a cluster only when the blocks
    // are in CanonicalOrder (UnblockBoard.h).
    int Slots() const { return count_; }
    bool Keeps(uint64_t state, uint64_t start, int slot) const { return ((state ^ start) >> (3 * slot) & 7) == 0; }
    bool EscapeAway(uint64_t from, uint64_t to) const { return (to & 7) < (from & 7); }
    uint64_t BlockingWalls(uint64_t state) const {
        uint64_t stops = 0;
        for (int b = 0; b < count_; ++b) {
            const int p = static_cast<int>(state >> (3 * b) & 7);
            if (p > 0) stops |= masks_[b][p - 1] & ~masks_[b][p];
            if (p < maxPos_[b]) stops |= masks_[b][p + 1] & ~masks_[b][p];
        }
        return stops & walls_;
    }
    uint64_t ClusterCode(uint64_t state) const { return state; }
    uint64_t MirrorCode(uint64_t) const { return UINT64_MAX; }

private:
    UnblockBoard shape_;  // the block set; positions are taken from states
    int count_ = 0;
    uint64_t walls_ = 0;
    std::array<std::array<uint64_t, kUnblockSize>, kUnblockMaxPieces> masks_{};
    std::array<int, kUnblockMaxPieces> maxPos_{};
};

}  // namespace levels
