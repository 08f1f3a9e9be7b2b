/*
 * Builds, checks and converts square tile layouts held as one row-by-row vector. FromText reads
 * back what ToText writes for a permutation and uses IsPermutation to refuse other numbers.
 */
#include "core/TileLayout.h"

#include <charconv>

TileLayout TileLayout::FromRows(const std::vector<std::vector<int>>& rows) {
    TileLayout layout(static_cast<int>(rows.size()));
    // A short row leaves its remaining cells 0, and a long one is cut to the board's width.
    for (int r = 0; r < layout.size; ++r)
        for (int c = 0; c < layout.size && c < static_cast<int>(rows[r].size()); ++c)
            layout(r, c) = rows[r][c];
    return layout;
}

int TileLayout::ZeroRow() const {
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == 0) return static_cast<int>(i) / size;
    return -1;
}

bool TileLayout::IsPermutation() const {
    if (size < 1 || cells.size() != static_cast<size_t>(size) * size) return false;
    std::vector<bool> seen(cells.size(), false);
    for (int n : cells) {
        // With as many cells as numbers, all in range and none repeated, no number can be missing.
        if (n < 0 || n >= static_cast<int>(cells.size()) || seen[n]) return false;
        seen[n] = true;
    }
    return true;
}

std::string TileLayout::ToText() const {
    std::string text;
    for (int n : cells) {
        text += '-';
        text += std::to_string(n);
    }
    if (!text.empty()) text.erase(0, 1);
    return text;
}

std::optional<TileLayout> TileLayout::FromText(std::string_view text, int size) {
    if (size < 1) return std::nullopt;
    TileLayout layout(size);
    size_t filled = 0;
    size_t start = 0;
    // The <= gives a trailing '-' one last empty piece, which is refused: "1-2-" comes back here
    // with start 4, the text's length.
    while (start <= text.size()) {
        size_t end = text.find('-', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        int value = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it cannot use, so ptr must reach the piece's
        // end: "3x" is refused.
        if (piece.empty() || ec != std::errc{} || ptr != piece.data() + piece.size()) return std::nullopt;
        if (filled == layout.cells.size()) return std::nullopt;
        layout.cells[filled++] = value;
        start = end + 1;
    }
    if (filled != layout.cells.size() || !layout.IsPermutation()) return std::nullopt;
    return layout;
}
