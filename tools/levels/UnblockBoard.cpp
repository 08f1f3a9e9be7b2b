/*
 * Builds the board's text keys, validity check, piece order and log picture on the cell numbers
 * that UnblockPiece::Cell computes. Masks hold one bit per cell, so the 36 cells fit in 64 bits
 * and an overlap test is a single AND. The keys and the sort rely on the escape block being
 * pieces[0] and leave it in front of the sorted rest.
 */
#include "tools/levels/UnblockBoard.h"

#include <algorithm>
#include <tuple>

namespace levels {

uint64_t UnblockPiece::Mask() const {
    uint64_t m = 0;
    for (int k = 0; k < length; ++k) m |= 1ull << Cell(k);
    return m;
}

uint64_t UnblockBoard::Occupancy() const {
    uint64_t m = 0;
    for (const UnblockPiece& p : pieces) m |= p.Mask();
    for (int w : walls) m |= 1ull << w;
    return m;
}

std::string UnblockBoard::Key() const {
    std::vector<std::tuple<int, int, int, int>> blocks;
    for (size_t i = 1; i < pieces.size(); ++i)
        blocks.emplace_back(pieces[i].vertical, pieces[i].length, pieces[i].line, pieces[i].pos);
    std::sort(blocks.begin(), blocks.end());
    std::vector<int> w = walls;
    std::sort(w.begin(), w.end());
    std::string key;
    // Only the escape block's position is written, since its row, length and orientation are
    // fixed. Numbers become single characters counted up from '0', so a wall on cell 35 is written
    // as 'S' and each field stays one character wide.
    if (!pieces.empty()) key.push_back(static_cast<char>('0' + pieces[0].pos));
    for (auto [v, len, line, pos] : blocks) {
        key.push_back(v ? 'v' : 'h');
        key.push_back(static_cast<char>('0' + len));
        key.push_back(static_cast<char>('0' + line));
        key.push_back(static_cast<char>('0' + pos));
    }
    key.push_back('|');
    for (int c : w) key.push_back(static_cast<char>('0' + c));
    return key;
}

std::string UnblockBoard::SetKey() const {
    std::vector<int> codes;
    // Orientation, length and line share one number: a vertical block of 3 on column 4 gives 134.
    for (const UnblockPiece& p : pieces) codes.push_back(p.vertical * 100 + p.length * 10 + p.line);
    if (!codes.empty()) std::sort(codes.begin() + 1, codes.end());
    std::vector<int> w = walls;
    std::sort(w.begin(), w.end());
    std::string key;
    for (int c : codes) key += std::to_string(c) + ",";
    key += "|";
    for (int c : w) key += std::to_string(c) + ",";
    return key;
}

bool UnblockBoard::Fits() const {
    uint64_t seen = 0;
    auto claim = [&](int cell) {
        if (cell < 0 || cell >= kUnblockSize * kUnblockSize || (seen >> cell & 1)) return false;
        seen |= 1ull << cell;
        return true;
    };
    for (const UnblockPiece& p : pieces) {
        // Checked before the cells, because a block running off the right edge would wrap into the
        // next row: row 0, position 5, length 2 covers cells 5 and 6.
        if (p.line < 0 || p.line >= kUnblockSize || p.pos < 0 || p.pos + p.length > kUnblockSize)
            return false;
        for (int k = 0; k < p.length; ++k)
            if (!claim(p.Cell(k))) return false;
    }
    for (int w : walls)
        if (!claim(w)) return false;
    return true;
}

// Indices past the pieces count into the walls: with 5 pieces, index 6 removes walls[1]. The index
// must be below BlockCount().
UnblockBoard UnblockBoard::Without(size_t piece) const {
    UnblockBoard b = *this;
    if (piece < b.pieces.size())
        b.pieces.erase(b.pieces.begin() + static_cast<long>(piece));
    else
        b.walls.erase(b.walls.begin() + static_cast<long>(piece - b.pieces.size()));
    return b;
}

void UnblockBoard::CanonicalOrder() {
    std::sort(pieces.begin() + (pieces.empty() ? 0 : 1), pieces.end(),
              [](const UnblockPiece& a, const UnblockPiece& b) {
        return std::tie(a.vertical, a.line, a.pos) < std::tie(b.vertical, b.line, b.pos);
    });
    std::sort(walls.begin(), walls.end());
}

std::string UnblockBoard::Picture() const {
    std::string rows(kUnblockSize * kUnblockSize, '.');
    for (size_t i = 0; i < pieces.size(); ++i)
        for (int k = 0; k < pieces[i].length; ++k) rows[pieces[i].Cell(k)] = static_cast<char>('A' + i);
    for (int w : walls) rows[w] = '#';
    std::string out;
    for (int r = 0; r < kUnblockSize; ++r) out += rows.substr(r * kUnblockSize, kUnblockSize) + "\n";
    return out;
}

}  // namespace levels
