#include "core/UnblockLine.h"

#include <algorithm>
#include <bit>

UnblockLine::UnblockLine(bool horizontal, uint64_t cells) : horizontal_(horizontal) {
    int lo = Size - 1, hi = 0;
    for (uint64_t rest = cells; rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        const int along = horizontal ? i % Size : i / Size;
        lo = std::min(lo, along);
        hi = std::max(hi, along);
    }
    lead_ = lo;
    last_ = Size - 1 - (hi - lo);
    Fill(cells);
}
