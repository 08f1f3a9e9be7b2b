/*
 * Tabulates, for a fixed shape, the cells it covers at each of the 20 places and the cells each
 * step newly covers, so that testing a step is one AND.
 */
#include "core/EscapeSteps.h"

uint32_t EscapeSteps::CellsAfter(const std::vector<eng::Cell>& cells, eng::Cell by) {
    uint32_t bits = 0;
    for (const eng::Cell& c : cells) {
        const eng::Cell to = c + by;
        if (to.x < 0 || to.x >= Rows || to.y < 0 || to.y >= Cols) return Edge;
        bits |= uint32_t(1) << (to.x * Cols + to.y);
    }
    return bits;
}

EscapeSteps::EscapeSteps(const std::vector<eng::Cell>& shape) {
    for (int place = 0; place < Places; ++place) {
        const eng::Cell anchor(place / Cols, place % Cols);
        const uint32_t now = CellsAfter(shape, anchor);
        enter_[size_t(place)].fill(Edge);
        // An empty shape gives 0, not Edge, so it needs its own test.
        if (now == Edge || shape.empty()) continue;
        cells_[size_t(place)] = now;
        for (int d = 0; d < 4; ++d) {
            // The anchor stays on the board too, so that the place names the step's end.
            const eng::Cell to = anchor + kStepCell[d];
            if (to.x < 0 || to.x >= Rows || to.y < 0 || to.y >= Cols) continue;
            const uint32_t after = CellsAfter(shape, to);
            // Cells 0 and 1 stepping right: 0b110 & ~0b11 leaves 0b100, cell 2 alone.
            if (after != Edge) enter_[size_t(place)][size_t(d)] = after & ~now;
        }
    }
}
