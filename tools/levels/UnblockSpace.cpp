/*
 * Packs the block positions of one block set into an integer and back, three bits per block in
 * piece order: positions 4, 1 and 2 give 4 + 8 + 128 = 140.
 */
#include "tools/levels/UnblockSpace.h"

namespace levels {

UnblockSpace::UnblockSpace(const UnblockBoard& board) : shape_(board) {
    count_ = static_cast<int>(board.pieces.size());
    for (int w : board.walls) walls_ |= 1ull << w;
    for (int b = 0; b < count_; ++b) lines_[b] = UnblockLine(!board.pieces[b].vertical, board.pieces[b].Mask());
}

uint64_t UnblockSpace::Encode(const UnblockBoard& board) const {
    uint64_t s = 0;
    for (int b = 0; b < count_; ++b) s |= static_cast<uint64_t>(board.pieces[b].pos) << (3 * b);
    return s;
}

UnblockBoard UnblockSpace::Decode(uint64_t state) const {
    // Lines, lengths and walls come from the constructor's board, so a state must have been packed
    // with the same piece order.
    UnblockBoard b = shape_;
    for (int i = 0; i < count_; ++i) b.pieces[i].pos = static_cast<int>(state >> (3 * i) & 7);
    return b;
}

}  // namespace levels
