/*
 * Writes an UNBLOCK position as one line of text and reads it back, refusing text that is no legal
 * position. Reading collects the cells of each letter, rebuilds a straight piece from each group
 * and then checks the whole board. The escape block is stored first, since the climbing code
 * treats index 0 as the block it may not remove.
 */
#include "tools/levels/BoardText.h"

#include <algorithm>
#include <map>
#include <vector>

namespace levels {

std::string UnblockText(const UnblockBoard& board) {
    std::string picture = board.Picture();
    picture.erase(std::remove(picture.begin(), picture.end(), '\n'), picture.end());
    return picture;
}

std::optional<UnblockBoard> UnblockFromText(const std::string& text) {
    constexpr int kCells = kUnblockSize * kUnblockSize;
    if (text.size() != static_cast<size_t>(kCells)) return std::nullopt;
    UnblockBoard b;
    std::map<char, std::vector<int>> blocks;
    // Cells are collected in rising order, which the piece builder needs to find direction and
    // start.
    for (int c = 0; c < kCells; ++c) {
        char ch = text[c];
        if (ch == '#')
            b.walls.push_back(c);
        else if (ch != '.')
            blocks[ch].push_back(c);
    }
    if (!blocks.count('A')) return std::nullopt;
    auto piece = [](const std::vector<int>& cells) -> std::optional<UnblockPiece> {
        const int n = static_cast<int>(cells.size());
        if (n < 2 || n > 3) return std::nullopt;
        UnblockPiece p;
        p.length = n;
        p.vertical = cells[1] - cells[0] == kUnblockSize;
        p.line = p.vertical ? cells[0] % kUnblockSize : cells[0] / kUnblockSize;
        p.pos = p.vertical ? cells[0] / kUnblockSize : cells[0] % kUnblockSize;
        // Refuses gaps and bends. The length test also catches cells 5 and 6, which are neighbours
        // by number but lie in different rows.
        for (int k = 0; k < n; ++k)
            if (p.pos + n > kUnblockSize || p.Cell(k) != cells[k]) return std::nullopt;
        return p;
    };
    auto escape = piece(blocks['A']);
    if (!escape || escape->vertical || escape->length != 2 || escape->line != kUnblockExitRow)
        return std::nullopt;
    b.pieces.push_back(*escape);
    for (auto& [ch, cells] : blocks) {
        if (ch == 'A') continue;
        auto p = piece(cells);
        if (!p) return std::nullopt;
        b.pieces.push_back(*p);
    }
    if (b.pieces.size() > kUnblockMaxPieces || !b.Fits()) return std::nullopt;
    return b;
}

}  // namespace levels
