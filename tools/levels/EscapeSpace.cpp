/*
 * Turns ESCAPE boards into packed states and back for one block set. The constructor fixes the
 * slot order, with the escape block first and the others grouped by kind, and Encode, Decode and
 * MirrorCode all rely on it. Walls are held apart from the state and put back by Decode.
 */
#include "tools/levels/EscapeSpace.h"

#include <algorithm>
#include <stdexcept>

namespace levels {

// The board needs its escape block as the first movable piece, since the sort leaves that one in
// place.
EscapeSpace::EscapeSpace(const EscapeShapes& shapes, const EscapeBoard& board) {
    if (shapes.size() > kMaxKinds) throw std::invalid_argument("too many block kinds");
    std::vector<EscapePiece> movable;
    for (const EscapePiece& p : board.pieces) {
        if (shapes[p.kind].fixed) {
            fixed_.push_back(p);
            walls_ |= EscapeMask(shapes, p.kind, p.anchor);
        } else {
            movable.push_back(p);
        }
    }
    // Twelve anchors of 5 bits take 60 bits, so a state fits in 64.
    if (movable.size() > kEscapeMaxPieces) throw std::invalid_argument("too many blocks");
    // The escape block stays first; the others are grouped by kind.
    std::stable_sort(movable.begin() + 1, movable.end(),
                     [](const EscapePiece& a, const EscapePiece& b) { return a.kind < b.kind; });
    count_ = static_cast<int>(movable.size());
    // For slot kinds 0, 2, 2, 5 the groups begin at 0, 1, 1, 3 and end at 1, 3, 3, 4. The escape
    // block is kept as a group of its own.
    for (int i = 0; i < count_; ++i) {
        slotKind_[i] = movable[i].kind;
        int b = i;
        while (b > 1 && movable[b - 1].kind == movable[i].kind) --b;
        groupBegin_[i] = b;
    }
    // Runs backwards because a slot copies the end of the slot after it.
    for (int i = count_ - 1; i >= 0; --i)
        groupEnd_[i] =
            (i + 1 < count_ && i > 0 && slotKind_[i + 1] == slotKind_[i]) ? groupEnd_[i + 1] : i + 1;
    for (size_t k = 0; k < shapes.size(); ++k) {
        int w = 0;
        for (const eng::Cell& d : shapes[k].cells) w = std::max(w, d.y + 1);
        width_[k] = w;
        for (const eng::Cell& d : shapes[k].cells) {
            const bool mirrored = std::any_of(shapes[k].cells.begin(), shapes[k].cells.end(),
                                              [&](const eng::Cell& e) { return e.x == d.x && e.y == w - 1 - d.y; });
            const bool used = std::find(slotKind_.begin(), slotKind_.begin() + count_, static_cast<int>(k)) !=
                              slotKind_.begin() + count_;
            // Kinds that no movable block uses do not matter here.
            if (!mirrored && used) mirrorable_ = false;
        }
        steps_[k] = EscapeSteps(shapes[k].cells);
    }
}

// Returns a mask of the wall cells that alone hold back some one-cell step; a step also blocked by
// another block does not count.
uint64_t EscapeSpace::BlockingWalls(uint64_t state) const {
    std::array<int, kEscapeMaxPieces> at;
    uint32_t occ = 0;  // the movable blocks
    for (int i = 0; i < count_; ++i) {
        at[i] = static_cast<int>(state >> (5 * i) & 31);
        occ |= steps_[slotKind_[i]].Cells(at[i]);
    }
    // A wall stops a step that only walls are in the way of.
    uint32_t stops = 0;
    for (int i = 0; i < count_; ++i) {
        for (const uint32_t entered : steps_[slotKind_[i]].Entered(at[i])) {
            if (entered & EscapeSteps::Edge) continue;
            if ((entered & walls_) && !(entered & occ)) stops |= entered & walls_;
        }
    }
    return stops;
}

uint64_t EscapeSpace::MirrorCode(uint64_t state) const {
    // No packed state can equal this value, as states use at most 60 bits.
    if (!mirrorable_) return UINT64_MAX;
    std::array<int, kEscapeMaxPieces> at{};
    for (int i = 0; i < count_; ++i) {
        const int a = static_cast<int>(state >> (5 * i) & 31);
        const int r = a / kEscapeCols, c = a % kEscapeCols;
        // The block's right edge becomes its left: two columns wide at column 0 goes to 4 - 2 - 0
        // = 2. The solved anchor maps to itself.
        at[i] = r * kEscapeCols + (kEscapeCols - width_[slotKind_[i]] - c);
    }
    // Mirroring can reverse the order within a kind: single cells at 4 and 7 become 7 and 4.
    for (int i = 1; i < count_; i = groupEnd_[i]) std::sort(at.begin() + i, at.begin() + groupEnd_[i]);
    return Pack(at);
}

// The board must have the block set and walls the space was built with, because walls are
// recognised by equal kind and anchor.
uint64_t EscapeSpace::Encode(const EscapeBoard& board) const {
    // Same grouping as the constructor: escape first, then by kind, anchors sorted in a kind.
    std::array<int, kEscapeMaxPieces> at{};
    std::vector<EscapePiece> movable;
    for (const EscapePiece& p : board.pieces)
        if (std::find(fixed_.begin(), fixed_.end(), p) == fixed_.end()) movable.push_back(p);
    std::stable_sort(movable.begin() + 1, movable.end(), [](const EscapePiece& a, const EscapePiece& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.anchor < b.anchor;
    });
    for (int i = 0; i < count_; ++i) at[i] = movable[i].anchor;
    return Pack(at);
}

// Pieces come out in slot order with the walls last, which may differ from the order of the board
// that was encoded.
EscapeBoard EscapeSpace::Decode(uint64_t state) const {
    EscapeBoard b;
    for (int i = 0; i < count_; ++i)
        b.pieces.push_back({slotKind_[i], static_cast<int>(state >> (5 * i) & 31)});
    for (const EscapePiece& p : fixed_) b.pieces.push_back(p);
    return b;
}

}  // namespace levels
