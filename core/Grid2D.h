#pragma once
// A rows x columns matrix addressed as (row, column): the sliding boards' cell
// corners (`gridPos`) and the occupancy they work out from their pieces.

#include <vector>

#include "engine/base/Math.h"

template <class T>
class Grid2D {
public:
    Grid2D() = default;
    Grid2D(int rows, int columns, T fill = T{})
        : rows_(rows > 0 ? rows : 0), columns_(columns > 0 ? columns : 0), cells_(rows_ * columns_, fill) {}

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool Inside(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    bool Inside(eng::Cell c) const { return Inside(c.x, c.y); }

    // Unchecked: callers test Inside first.
    typename std::vector<T>::reference operator()(int row, int column) {
        return cells_[row * columns_ + column];
    }
    typename std::vector<T>::const_reference operator()(int row, int column) const {
        return cells_[row * columns_ + column];
    }
    typename std::vector<T>::reference operator[](eng::Cell c) { return (*this)(c.x, c.y); }
    typename std::vector<T>::const_reference operator[](eng::Cell c) const { return (*this)(c.x, c.y); }

    bool operator==(const Grid2D&) const = default;

private:
    int rows_ = 0, columns_ = 0;
    std::vector<T> cells_;
};
