#pragma once
// The state graph of one ESCAPE block set: a state packs the anchors of the
// movable blocks, 5 bits each, the escape block lowest. Blocks of one kind
// are interchangeable (as the game's hint solver treats blocks of one
// prefabIndex), so their anchors are kept sorted: positions that differ only
// by swapping two such blocks are one state. A move shifts one block by one
// cell, the game's unit of one move, by the board's step rule
// (core/EscapeSteps.h).

#include <array>
#include <cstdlib>
#include <cstdint>
#include <utility>

#include "core/EscapeSteps.h"
#include "tools/levels/EscapeBoard.h"

namespace levels {

class EscapeSpace {
public:
    EscapeSpace(const EscapeShapes& shapes, const EscapeBoard& board);

    uint64_t Encode(const EscapeBoard& board) const;
    EscapeBoard Decode(uint64_t state) const;
    bool IsSolved(uint64_t state) const { return (state & 31) == kEscapeSolvedAnchor; }

    template <class F>
    void ForEachNeighbor(uint64_t state, F&& visit) const {
        std::array<int, kEscapeMaxPieces> at;
        uint32_t occ = walls_ | EscapeSteps::Edge;
        for (int i = 0; i < count_; ++i) {
            at[i] = static_cast<int>(state >> (5 * i) & 31);
            occ |= steps_[slotKind_[i]].Cells(at[i]);
        }
        for (int i = 0; i < count_; ++i) {
            const EscapeSteps& steps = steps_[slotKind_[i]];
            for (int d = 0; d < 4; ++d) {
                if (!steps.CanStep(EscapeSteps::Step(d), at[i], occ)) continue;
                std::array<int, kEscapeMaxPieces> moved = at;
                moved[i] = EscapeSteps::To(EscapeSteps::Step(d), at[i]);
                // Only block i changed, so one pass of insertion keeps its kind sorted.
                for (int k = i; k > groupBegin_[i] && moved[k - 1] > moved[k]; --k)
                    std::swap(moved[k - 1], moved[k]);
                for (int k = i; k + 1 < groupEnd_[i] && moved[k] > moved[k + 1]; ++k)
                    std::swap(moved[k], moved[k + 1]);
                visit(Pack(moved));
            }
        }
    }

    // The measures of StageStudy.h.
    int Slots() const { return count_; }
    bool Keeps(uint64_t state, uint64_t start, int slot) const {
        // Blocks of one kind are interchangeable: the place is kept while some
        // block of the kind stands on it (one-cell moves never hand it over).
        const uint64_t at = start >> (5 * slot) & 31;
        for (int i = groupBegin_[slot]; i < groupEnd_[slot]; ++i)
            if ((state >> (5 * i) & 31) == at) return true;
        return false;
    }
    bool EscapeAway(uint64_t from, uint64_t to) const { return ExitDistance(to & 31) > ExitDistance(from & 31); }
    uint64_t BlockingWalls(uint64_t state) const;
    uint64_t ClusterCode(uint64_t state) const { return state; }
    uint64_t MirrorCode(uint64_t state) const;

private:
    static int ExitDistance(uint64_t anchor) {
        const int r = static_cast<int>(anchor) / kEscapeCols, c = static_cast<int>(anchor) % kEscapeCols;
        return std::abs(r - kEscapeSolvedAnchor / kEscapeCols) + std::abs(c - kEscapeSolvedAnchor % kEscapeCols);
    }
    uint64_t Pack(const std::array<int, kEscapeMaxPieces>& at) const {
        uint64_t s = 0;
        for (int i = 0; i < count_; ++i) s |= static_cast<uint64_t>(at[i]) << (5 * i);
        return s;
    }

    static constexpr int kMaxKinds = 16;
    std::vector<EscapePiece> fixed_;  // walls, kept as they are
    int count_ = 0;
    uint32_t walls_ = 0;
    std::array<int, kEscapeMaxPieces> slotKind_{}, groupBegin_{}, groupEnd_{};
    std::array<EscapeSteps, kMaxKinds> steps_{};
    std::array<int, kMaxKinds> width_{};  // columns of each kind's shape
    bool mirrorable_ = true;               // every kind on the board is its own mirror image
};

}  // namespace levels
