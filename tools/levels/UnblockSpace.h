#pragma once
// The state graph of one UNBLOCK block set: a state packs each block's
// position along its line into 3 bits (block 0, the escape block, lowest);
// a move slides one block any number of free cells, the game's unit of one
// move, by the board's slide rule (core/UnblockLine.h).

#include <array>
#include <cstdint>

#include "core/UnblockLine.h"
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
        uint64_t occ = walls_ | UnblockLine::Edge;
        for (int b = 0; b < count_; ++b) {
            pos[b] = static_cast<int>(state >> (3 * b) & 7);
            occ |= lines_[b].Cells(pos[b]);
        }
        for (int b = 0; b < count_; ++b) {
            const int p = pos[b], shift = 3 * b;
            lines_[b].ForEachSlide(p, occ, [&](int q) { visit(state ^ (static_cast<uint64_t>(p ^ q) << shift)); });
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
            stops |= lines_[b].Entered(UnblockLine::Back, p) | lines_[b].Entered(UnblockLine::Ahead, p);
        }
        return stops & walls_;
    }
    uint64_t ClusterCode(uint64_t state) const { return state; }
    uint64_t MirrorCode(uint64_t) const { return UINT64_MAX; }

private:
    UnblockBoard shape_;  // the block set; positions are taken from states
    int count_ = 0;
    uint64_t walls_ = 0;
    std::array<UnblockLine, kUnblockMaxPieces> lines_{};
};

}  // namespace levels
