#pragma once
// A number-tile layout: a square grid of size x size numbers indexed
// [row, column], the tiles 1 .. size*size - 1 and 0 for the empty cell.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TileLayout {
    int size = 0;
    std::vector<int> cells;  // row by row

    TileLayout() = default;
    explicit TileLayout(int size_) : size(size_), cells(static_cast<size_t>(size_) * size_, 0) {}
    // Rows of numbers; every row must be as long as there are rows.
    static TileLayout FromRows(const std::vector<std::vector<int>>& rows);

    int& operator()(int row, int column) { return cells[static_cast<size_t>(row) * size + column]; }
    int operator()(int row, int column) const { return cells[static_cast<size_t>(row) * size + column]; }

    // The row of the empty cell, -1 when there is none.
    int ZeroRow() const;
    // Holds each of 0 .. size*size - 1 exactly once.
    bool IsPermutation() const;

    // The stored text form: the numbers row by row joined by "-" (5-1-3-0-2-6-4-7-8).
    std::string ToText() const;
    // Reads the text form for a board of `size`; nullopt unless it holds exactly
    // size*size numbers forming a permutation.
    static std::optional<TileLayout> FromText(std::string_view text, int size);

    bool operator==(const TileLayout&) const = default;
};
