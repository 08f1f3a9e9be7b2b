// M2Board's map string: the shared glue with this mode's tail.
#include "core/M2Board.h"
#include "core/SlidingHints.h"

std::string M2Board::ToMap(std::vector<BlockData>& sliders, int row, int col) {
    return SlidingHints::ToMap(sliders, row, col, SlidingHints::Tail::Escape);
}
