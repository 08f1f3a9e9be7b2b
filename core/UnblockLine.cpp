/*
 * Works out once, for every lead a block can take, its cells and the cells a step either way
 * enters, so later slide queries are table lookups.
 */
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
    // Cells in columns 1 and 2 give 5 - (2 - 1) = 4, so leads 0 to 4 fit.
    last_ = Size - 1 - (hi - lo);
    const int stride = horizontal ? 1 : Size;
    for (int p = 0; p <= last_; ++p) {
        const int by = (p - lo) * stride;
        cells_[p] = by >= 0 ? cells << by : cells >> -by;
        enter_[Back][p] = Entered(horizontal, Back, cells_[p]);
        enter_[Ahead][p] = Entered(horizontal, Ahead, cells_[p]);
    }
}
