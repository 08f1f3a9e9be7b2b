/*
 * Holds ESCAPE positions as pieces of a kind and an anchor cell, and turns them into bit masks
 * with one bit per cell, row by row. Overlap tests, duplicate keys and pictures are all worked out
 * from these masks. The shape table is passed into each call that needs it, so a board is only
 * meaningful with the table its kinds index.
 */
#include "tools/levels/EscapeBoard.h"

#include <algorithm>

namespace levels {

// In a shape cell, x is the row offset and y the column offset. Anchor 5 is row 1, column 1, so
// offset (1, 0) sets bit 9. One cell off the board makes the whole mask 0.
uint32_t EscapeMask(const EscapeShapes& shapes, int kind, int anchor) {
    const int r0 = anchor / kEscapeCols, c0 = anchor % kEscapeCols;
    uint32_t m = 0;
    for (const eng::Cell& d : shapes[kind].cells) {
        int r = r0 + d.x, c = c0 + d.y;
        if (r < 0 || r >= kEscapeRows || c < 0 || c >= kEscapeCols) return 0;
        m |= 1u << (r * kEscapeCols + c);
    }
    return m;
}

// Overlapping pieces merge and pieces off the board add nothing, so this does not show whether a
// position is legal; Fits does.
uint32_t EscapeBoard::Occupancy(const EscapeShapes& shapes) const {
    uint32_t m = 0;
    for (const EscapePiece& p : pieces) m |= EscapeMask(shapes, p.kind, p.anchor);
    return m;
}

bool EscapeBoard::Fits(const EscapeShapes& shapes) const {
    uint32_t seen = 0;
    for (const EscapePiece& p : pieces) {
        // Checked before the mask, because a shape's offsets could bring a bad anchor's cells back
        // onto the board.
        if (p.anchor < 0 || p.anchor >= kEscapeCells) return false;
        uint32_t m = EscapeMask(shapes, p.kind, p.anchor);
        if (m == 0 || (m & seen)) return false;
        seen |= m;
    }
    return true;
}

// Flips each row left to right: bit 4 becomes bit 7. Flipping twice gives the mask back.
uint32_t EscapeMirrorMask(uint32_t m) {
    uint32_t out = 0;
    for (int i = 0; i < kEscapeCells; ++i)
        if (m >> i & 1) out |= 1u << ((i / kEscapeCols) * kEscapeCols + (kEscapeCols - 1 - i % kEscapeCols));
    return out;
}

namespace {

// Sorting makes the order of pieces irrelevant. Each item takes eight raw bytes, zeros included,
// so the string is a key and not printable text.
std::string Serialise(std::vector<uint64_t> items) {
    std::sort(items.begin(), items.end());
    std::string s;
    for (uint64_t v : items)
        for (int k = 0; k < 8; ++k) s.push_back(static_cast<char>(v >> (8 * k) & 0xFF));
    return s;
}

}  // namespace

// A board and its mirror image share a key, the smaller of the two strings. Pieces count by
// prefabIndex and cells, so swapping two alike changes nothing.
std::string EscapeBoard::Key(const EscapeShapes& shapes) const {
    std::vector<uint64_t> plain, mirrored;
    for (const EscapePiece& p : pieces) {
        uint64_t prefab = static_cast<uint64_t>(shapes[p.kind].prefabIndex) << 32;
        uint32_t m = EscapeMask(shapes, p.kind, p.anchor);
        plain.push_back(prefab | m);
        mirrored.push_back(prefab | EscapeMirrorMask(m));
    }
    return std::min(Serialise(plain), Serialise(mirrored));
}

// Works on a copy. Later pieces move down one index, and the index given must be in range.
EscapeBoard EscapeBoard::Without(size_t piece) const {
    EscapeBoard b = *this;
    b.pieces.erase(b.pieces.begin() + static_cast<long>(piece));
    return b;
}

std::string EscapeBoard::Picture(const EscapeShapes& shapes) const {
    std::string rows(kEscapeCells, '.');
    for (size_t i = 0; i < pieces.size(); ++i) {
        uint32_t m = EscapeMask(shapes, pieces[i].kind, pieces[i].anchor);
        // Letters follow the piece's index, and fixed pieces use one up too.
        char ch = shapes[pieces[i].kind].fixed ? '#' : static_cast<char>('A' + i);
        for (int c = 0; c < kEscapeCells; ++c)
            if (m >> c & 1) rows[c] = ch;
    }
    std::string out;
    for (int r = 0; r < kEscapeRows; ++r) out += rows.substr(r * kEscapeCols, kEscapeCols) + "\n";
    return out;
}

}  // namespace levels
